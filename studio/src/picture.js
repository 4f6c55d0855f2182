// The picture of the model, where the 3D view cannot or should not draw:
// t3m's own renderer in a worker, at the view's size in device pixels, the
// same pixels `t3m render /v:AZIMUTH,ELEVATION` writes. Dragging turns the
// camera about the model; while the pointer moves the picture is drawn at
// half the size each way, at full size when it stops.
import workerSource from 'picture-worker-source';

// t3m render's sides are 1 to 2048.
const MAX_SIDE = 2048;
// t3m render's view, when nothing else is asked for.
export const DEFAULT_ANGLES = { azimuth: 35, elevation: 30 };
const DEGREES_PER_PIXEL = 0.5;

export class PictureView {
  // canvas: the picture's own; box: the element that carries data-angles.
  constructor(canvas, box) {
    this.canvas = canvas;
    this.box = box;
    this.context = canvas.getContext('2d');
    this.worker = makeWorker();
    this.model = null;
    this.angles = { ...DEFAULT_ANGLES };
    this.size = { width: 0, height: 0 };
    this.active = false;
    this.asked = 0; // the last drawing asked for
    this.shown = 0; // the last drawing shown
    this.busy = false;
    this.waiting = null; // a drawing asked for while the worker was busy
    this.drag = null;
    this.worker.onmessage = (event) => this.onDrawn(event.data);
    new ResizeObserver(([entry]) => {
      this.size = { width: entry.contentRect.width, height: entry.contentRect.height };
      this.draw();
    }).observe(canvas);
    canvas.addEventListener('pointerdown', (e) => this.onDown(e));
    canvas.addEventListener('pointermove', (e) => this.onMove(e));
    canvas.addEventListener('pointerup', (e) => this.onUp(e));
    canvas.addEventListener('pointercancel', (e) => this.onUp(e));
    this.showAngles();
  }

  // bytes: the model file on show, or null. The worker gets it only when
  // the picture is on show, so that the 3D view's edits do not copy it.
  setModel(bytes) {
    this.model = bytes;
    this.sent = false;
    this.draw();
  }

  setAngles(azimuth, elevation) {
    this.angles = { azimuth: normalAzimuth(azimuth), elevation: clampElevation(elevation) };
    this.showAngles();
    this.draw();
  }

  setActive(on) {
    this.active = on;
    this.canvas.hidden = !on;
    if (on) this.draw();
  }

  showAngles() {
    this.box.dataset.angles = `${this.angles.azimuth},${this.angles.elevation}`;
  }

  // The picture's size in device pixels: the view's, no more than t3m
  // draws, halved each way while the pointer moves.
  pixelSize(half) {
    const ratio = window.devicePixelRatio || 1;
    let width = Math.round(this.size.width * ratio);
    let height = Math.round(this.size.height * ratio);
    const over = Math.max(width, height) / MAX_SIDE;
    if (over > 1) {
      width = Math.floor(width / over);
      height = Math.floor(height / over);
    }
    if (half) {
      width = Math.round(width / 2);
      height = Math.round(height / 2);
    }
    return { width: Math.max(1, width), height: Math.max(1, height) };
  }

  draw(half = false) {
    if (!this.active || this.size.width === 0) return;
    if (!this.model) {
      this.context.clearRect(0, 0, this.canvas.width, this.canvas.height);
      return;
    }
    if (!this.sent) {
      this.worker.postMessage({ model: this.model });
      this.sent = true;
    }
    const request = { id: ++this.asked, ...this.pixelSize(half), ...this.angles };
    if (this.busy) {
      this.waiting = request;
      return;
    }
    this.busy = true;
    this.worker.postMessage(request);
  }

  // Each drawing is shown as it comes, unless a newer one was shown first;
  // the one asked for while the worker was busy goes next.
  onDrawn(answer) {
    this.busy = false;
    if (this.waiting) {
      const next = this.waiting;
      this.waiting = null;
      this.busy = true;
      this.worker.postMessage(next);
    }
    if (answer.failed || answer.id <= this.shown) return;
    this.shown = answer.id;
    if (this.canvas.width !== answer.width) this.canvas.width = answer.width;
    if (this.canvas.height !== answer.height) this.canvas.height = answer.height;
    this.context.putImageData(new ImageData(answer.rgba, answer.width, answer.height), 0, 0);
    // The size and angles of the pixels on show, and how many have been
    // shown, for the page's tests.
    this.box.dataset.drawn = `${answer.width}x${answer.height} ${answer.azimuth},${answer.elevation}`;
    this.box.dataset.pictures = String(Number(this.box.dataset.pictures ?? 0) + 1);
    this.box.dispatchEvent(new CustomEvent('picturedrawn', { detail: answer }));
  }

  onDown(e) {
    if (e.button !== 0) return;
    this.canvas.setPointerCapture(e.pointerId);
    this.drag = { x: e.clientX, y: e.clientY, from: { ...this.angles } };
    e.preventDefault();
  }

  onMove(e) {
    if (!this.drag) return;
    const azimuth = this.drag.from.azimuth -
      Math.round((e.clientX - this.drag.x) * DEGREES_PER_PIXEL);
    const elevation = this.drag.from.elevation +
      Math.round((e.clientY - this.drag.y) * DEGREES_PER_PIXEL);
    const next = { azimuth: normalAzimuth(azimuth), elevation: clampElevation(elevation) };
    if (next.azimuth === this.angles.azimuth && next.elevation === this.angles.elevation) return;
    this.angles = next;
    this.showAngles();
    this.draw(true);
  }

  onUp(e) {
    if (!this.drag) return;
    this.drag = null;
    if (this.canvas.hasPointerCapture(e.pointerId)) this.canvas.releasePointerCapture(e.pointerId);
    this.draw();
  }
}

function normalAzimuth(azimuth) {
  return ((Math.round(azimuth) % 360) + 360) % 360;
}

// Straight above or below, the camera's up is undefined.
function clampElevation(elevation) {
  return Math.max(-89, Math.min(89, Math.round(elevation)));
}

// The worker from the page's own script text: a page opened from the disk
// may start no worker from a file, and the one policy the page has makes a
// blob: address only.
function makeWorker() {
  const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
  if (window.trustedTypes) {
    const policy = window.trustedTypes.createPolicy('studio-worker', {
      createScriptURL: (address) => {
        if (!address.startsWith('blob:')) throw new TypeError('not a blob: address');
        return address;
      },
    });
    return new Worker(policy.createScriptURL(url));
  }
  return new Worker(url);
}
