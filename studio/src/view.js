// The 3D view of a written model, drawn with three.js: orbit, zoom, a
// wireframe toggle, and a slow turn about the model's own axis.
import * as THREE from 'three';
import { OrbitControls } from 'three/addons/controls/OrbitControls.js';

// Past this radius a model's float coordinates no longer draw: a plot spans
// at most 5000 units, a model file from elsewhere may hold anything.
const MAX_VISIBLE_RADIUS = 1e7;

export class ModelView {
  // options.onNotice(key, text): the page's notices, '' to take one back.
  constructor(canvas, options = {}) {
    this.canvas = canvas;
    this.notice = options.onNotice ?? (() => {});
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true });
    this.renderer.setPixelRatio(window.devicePixelRatio || 1);
    this.scene = new THREE.Scene();
    this.scene.background = new THREE.Color(0x2b2f36);
    this.camera = new THREE.PerspectiveCamera(35, 1, 0.1, 100000);
    this.camera.position.set(300, 240, 360);
    this.controls = new OrbitControls(this.camera, canvas);
    this.controls.enableDamping = false;
    this.controls.addEventListener('change', () => this.render());
    // Once the user moves the camera, a growing model no longer refits it.
    this.userMoved = false;
    this.controls.addEventListener('start', () => {
      this.userMoved = true;
    });
    this.scene.add(new THREE.HemisphereLight(0xf4f1ea, 0x3a3630, 1.6));
    const key = new THREE.DirectionalLight(0xffffff, 1.8);
    key.position.set(-1, 1.6, 1.1);
    this.camera.add(key);
    this.scene.add(this.camera);
    this.material = new THREE.MeshStandardMaterial({
      color: 0xd9c7a7, roughness: 0.7, metalness: 0.0, side: THREE.DoubleSide,
    });
    this.mesh = null;
    this.turning = true;
    this.lastFrame = 0;
    this.framed = null; // the sphere the camera was last fitted to
    new ResizeObserver(() => this.resize()).observe(canvas);
    const loop = (time) => {
      requestAnimationFrame(loop);
      // The model turns about the plot's axis: its own Y axis.
      if (this.turning && this.mesh) {
        const seconds = this.lastFrame ? Math.min(0.1, (time - this.lastFrame) / 1000) : 0;
        this.mesh.rotation.y += seconds * 0.5;
        this.render();
      }
      this.lastFrame = time;
    };
    requestAnimationFrame(loop);
  }

  resize() {
    const { width, height } = this.canvas.getBoundingClientRect();
    if (width === 0 || height === 0) return;
    this.renderer.setSize(width, height, false);
    this.camera.aspect = width / height;
    this.camera.updateProjectionMatrix();
    this.render();
  }

  // model: { positions, normals (or none: computed), uvs, indices }, or null
  // for an empty view.
  setModel(model) {
    if (this.mesh) {
      this.scene.remove(this.mesh);
      this.mesh.geometry.dispose();
    }
    const angle = this.mesh ? this.mesh.rotation.y : 0;
    this.mesh = null;
    let hidden = '';
    if (model && model.indices.length > 0) {
      const geometry = new THREE.BufferGeometry();
      geometry.setAttribute('position', new THREE.BufferAttribute(model.positions, 3));
      if (model.uvs) geometry.setAttribute('uv', new THREE.BufferAttribute(model.uvs, 2));
      geometry.setIndex(new THREE.BufferAttribute(model.indices, 1));
      if (model.normals) {
        geometry.setAttribute('normal', new THREE.BufferAttribute(model.normals, 3));
      } else {
        geometry.computeVertexNormals();
      }
      geometry.computeBoundingSphere();
      const radius = geometry.boundingSphere.radius;
      if (!Number.isFinite(radius) || radius > MAX_VISIBLE_RADIUS) {
        hidden = `The model has no visible extent: it reaches ${largest(model.positions).toExponential(1)}, ` +
          'beyond what the view can draw.';
      } else if (radius === 0) {
        hidden = 'The model has no visible extent: all its vertices lie at one point.';
      }
      this.mesh = new THREE.Mesh(geometry, this.material);
      this.mesh.rotation.y = angle;
      this.scene.add(this.mesh);
    }
    // The mesh on show, for the page's tests to look at its normals.
    this.canvas.mesh = model;
    this.notice('extent', hidden);
    if (this.mesh && !this.userMoved && this.outgrown()) this.fit(false);
    this.render();
  }

  // True when the model's sphere is no longer inside the one framed.
  outgrown() {
    const sphere = this.mesh.geometry.boundingSphere;
    if (this.framed === null) return true;
    const centre = new THREE.Vector3(0, sphere.center.y, 0);
    const reach = Math.hypot(sphere.center.x, sphere.center.z) + sphere.radius;
    return centre.distanceTo(this.framed.center) + reach > this.framed.radius * 1.001;
  }

  // Frames the whole model, turning about its axis, from a three-quarter view
  // above, for the view's shape; from the Fit button, the user's camera is
  // given up.
  fit(asked = true) {
    if (asked) this.userMoved = false;
    if (!this.mesh) return;
    const sphere = this.mesh.geometry.boundingSphere;
    // Turning about the Y axis, the model sweeps a sphere about the axis.
    const target = new THREE.Vector3(0, sphere.center.y, 0);
    const radius = Math.max(Math.hypot(sphere.center.x, sphere.center.z) + sphere.radius, 1e-3);
    const vertical = (this.camera.fov * Math.PI) / 360;
    const horizontal = Math.atan(Math.tan(vertical) * this.camera.aspect);
    const distance = (radius / Math.sin(Math.min(vertical, horizontal))) * 1.05;
    const direction = new THREE.Vector3(0.55, 0.62, 0.72).normalize();
    this.camera.position.copy(target).addScaledVector(direction, distance);
    this.camera.near = distance / 1000;
    this.camera.far = distance + radius * 4;
    this.camera.updateProjectionMatrix();
    this.controls.target.copy(target);
    this.controls.update();
    this.framed = new THREE.Sphere(target, radius);
    this.render();
  }

  setWireframe(on) {
    this.material.wireframe = on;
    this.render();
  }

  setTurning(on) {
    this.turning = on;
  }

  render() {
    this.renderer.render(this.scene, this.camera);
  }
}

function largest(values) {
  let most = 0;
  for (const value of values) most = Math.max(most, Math.abs(value));
  return most;
}
