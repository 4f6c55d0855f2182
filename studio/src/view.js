// The 3D view of a written model, drawn with three.js: orbit, zoom, a
// wireframe toggle, and a slow turn about the model's own axis.
import * as THREE from 'three';
import { OrbitControls } from 'three/addons/controls/OrbitControls.js';

// Past this radius a model's float coordinates no longer draw: a plot spans
// at most 5000 units, a model file from elsewhere may hold anything.
const MAX_VISIBLE_RADIUS = 1e7;
// What a frame costs, as measured in Chromium's software WebGL: every pixel
// each triangle covers, and each triangle; a GPU draws the same hundreds of
// times faster.
const SOFTWARE_MS_PER_PIXEL = 4e-4;
const SOFTWARE_MS_PER_TRIANGLE = 2e-3;
const HARDWARE_SPEEDUP = 200;

export class ModelView {
  // options.onNotice(key, text): the page's notices, '' to take one back;
  // options.onLost() and options.onRestored(): the browser took the WebGL
  // context back, or gave it again.
  constructor(canvas, options = {}) {
    this.canvas = canvas;
    this.notice = options.onNotice ?? (() => {});
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true });
    this.active = true;
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      this.lost = true;
      (options.onLost ?? (() => {}))();
    });
    canvas.addEventListener('webglcontextrestored', () => {
      this.lost = false;
      (options.onRestored ?? (() => {}))();
    });
    this.software = /SwiftShader|llvmpipe|softpipe|Software/i.test(rendererName(this.renderer));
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
    this.size = { width: 0, height: 0 };
    new ResizeObserver(([entry]) => {
      this.size = { width: entry.contentRect.width, height: entry.contentRect.height };
      this.resize();
    }).observe(canvas);
    const loop = (time) => {
      requestAnimationFrame(loop);
      // The model turns about the plot's axis: its own Y axis. Nothing is
      // drawn while nothing changes.
      if (this.turning && this.mesh && this.active && !this.lost) {
        const seconds = this.lastFrame ? Math.min(0.1, (time - this.lastFrame) / 1000) : 0;
        this.mesh.rotation.y += seconds * 0.5;
        this.render();
      }
      this.lastFrame = time;
    };
    requestAnimationFrame(loop);
  }

  // The size comes from the resize observer: asking the canvas would lay out
  // the page again.
  resize() {
    const { width, height } = this.size;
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

  setActive(on) {
    this.active = on;
    this.canvas.hidden = !on;
    if (on) this.resize();
  }

  render() {
    if (!this.active || this.lost) return;
    this.renderer.render(this.scene, this.camera);
  }

  // A frame drawn and waited for, in milliseconds: what one costs the page.
  measureFrame() {
    const start = performance.now();
    this.renderer.render(this.scene, this.camera);
    const gl = this.renderer.getContext();
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
    return performance.now() - start;
  }

  // What a frame of the model on show would cost, before one is drawn: the
  // pixels its triangles cover, each counted, and the triangles.
  estimateFrameMs() {
    if (!this.mesh) return 0;
    const { width, height } = this.size;
    const ratio = window.devicePixelRatio || 1;
    const geometry = this.mesh.geometry;
    const positions = geometry.getAttribute('position');
    const indices = geometry.getIndex().array;
    this.mesh.updateMatrixWorld();
    this.camera.updateMatrixWorld();
    const transform = new THREE.Matrix4().multiplyMatrices(this.camera.projectionMatrix,
      this.camera.matrixWorldInverse).multiply(this.mesh.matrixWorld);
    const screen = new Float32Array(2 * positions.count);
    const point = new THREE.Vector3();
    for (let i = 0; i < positions.count; ++i) {
      point.fromBufferAttribute(positions, i).applyMatrix4(transform);
      screen[2 * i] = (point.x * width * ratio) / 2;
      screen[2 * i + 1] = (point.y * height * ratio) / 2;
    }
    let covered = 0;
    for (let t = 0; t < indices.length; t += 3) {
      const a = 2 * indices[t], b = 2 * indices[t + 1], c = 2 * indices[t + 2];
      covered += Math.abs((screen[b] - screen[a]) * (screen[c + 1] - screen[a + 1]) -
        (screen[c] - screen[a]) * (screen[b + 1] - screen[a + 1])) / 2;
    }
    const viewPixels = width * height * ratio * ratio;
    const cost = Math.min(covered, 64 * viewPixels) * SOFTWARE_MS_PER_PIXEL +
      (indices.length / 3) * SOFTWARE_MS_PER_TRIANGLE;
    return this.software ? cost : cost / HARDWARE_SPEEDUP;
  }

  // The direction the camera looks at the model from, as t3m render's
  // azimuth and elevation in whole degrees, the model's turn taken off.
  cameraAngles() {
    const direction = new THREE.Vector3().subVectors(this.camera.position, this.controls.target)
      .normalize();
    const turn = this.mesh ? this.mesh.rotation.y : 0;
    const azimuth = (Math.atan2(direction.x, direction.z) - turn) * 180 / Math.PI;
    const elevation = Math.asin(Math.max(-1, Math.min(1, direction.y))) * 180 / Math.PI;
    return { azimuth: Math.round(azimuth), elevation: Math.round(elevation) };
  }
}

// The name the browser gives its WebGL renderer, where it gives one.
function rendererName(renderer) {
  const gl = renderer.getContext();
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  return String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
}

function largest(values) {
  let most = 0;
  for (const value of values) most = Math.max(most, Math.abs(value));
  return most;
}
