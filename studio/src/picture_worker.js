// The picture of the model, drawn away from the page's own thread: t3m's
// renderer, the code of `t3m render`, in WebAssembly, so that the page keeps
// answering while a large model is drawn.
import createT3m from 't3m-wasm';

const MODEL_PATH = 'picture.t3m';
let ready = null;
let modelBytes = null;

function start() {
  if (ready === null) {
    // The module prints nothing the page wants: its output goes nowhere.
    ready = createT3m({ preRun: [(module) => module.FS.init(() => null, () => {}, () => {})] });
  }
  return ready;
}

// Messages: { model } keeps the model to draw; { id, width, height,
// azimuth, elevation } draws it and answers { id, width, height, rgba } (or
// { id, failed } where the model has nothing to draw).
self.onmessage = async (event) => {
  const module = await start();
  const message = event.data;
  if (message.model) {
    modelBytes = message.model;
    module.FS.writeFile(MODEL_PATH, modelBytes);
    return;
  }
  if (modelBytes === null) {
    self.postMessage({ id: message.id, failed: true });
    return;
  }
  const at = module.ccall('T3mRenderPixels', 'number',
    ['string', 'number', 'number', 'number', 'number'],
    [MODEL_PATH, message.width, message.height, message.azimuth, message.elevation]);
  if (at === 0) {
    self.postMessage({ id: message.id, failed: true });
    return;
  }
  // Rows top to bottom, three bytes a pixel: the canvas takes four.
  const words = module.HEAPU32;
  const [width, height, pixels] = words.subarray(at / 4, at / 4 + 3);
  const rgb = module.HEAPU8.subarray(pixels, pixels + 3 * width * height);
  const rgba = new Uint8ClampedArray(4 * width * height);
  for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
    rgba[j] = rgb[i];
    rgba[j + 1] = rgb[i + 1];
    rgba[j + 2] = rgb[i + 2];
    rgba[j + 3] = 255;
  }
  self.postMessage({ id: message.id, width, height, rgba, azimuth: message.azimuth,
    elevation: message.elevation }, [rgba.buffer]);
};
