// turnel itself, built to WebAssembly: each conversion writes the plot into
// the module's in-memory file system, runs the program's main with the same
// command line a user would type, and takes back what it printed and wrote.
import createTurnel from 'turnel-wasm';

const PLOT_PATH = 'plot.txt';
const HEAD_PATH = 'head.txt';
const MODEL_NAME = 'model';
const MODEL_PATH = 'model.t3m';
// A plot holds at most 200 points.
const MAX_POINTS = 200;
const REPORT = /\(vt=(\d+), cn=(\d+)\)\r?\n?$/;

const cp932 = new TextDecoder('shift_jis');

export class Converter {
  // options.wasmBinary: the module's bytes, where the page cannot fetch them.
  static async create(options = {}) {
    const converter = new Converter(options);
    await converter.start();
    return converter;
  }

  constructor(options) {
    this.options = options;
    this.module = null;
    this.printed = [];
  }

  async start() {
    const printed = (byte) => {
      if (byte !== null) this.printed.push(byte);
    };
    const settings = {
      // Standard output as bytes: the messages are code page 932, which the
      // runtime's own console would read as UTF-8. Not being a terminal,
      // it also keeps the program from looking at a locale.
      preRun: [(module) => module.FS.init(() => null, printed, printed)],
    };
    if (this.options.wasmBinary) settings.wasmBinary = this.options.wasmBinary;
    this.module = await createTurnel(settings);
    this.pointBuffer = this.module._malloc(8 * MAX_POINTS);
  }

  // The points turnel reads from the first 200 lines of a plot, by its own
  // reader and parser: [{ line, r, y }]; refused when the reading stopped
  // short, and the text of the message it printed then.
  readPoints(headBytes) {
    this.module.FS.writeFile(HEAD_PATH, headBytes);
    const result = this.module.ccall('TurnelReadPlot', 'number', ['string', 'number', 'number'],
      [HEAD_PATH, this.pointBuffer, MAX_POINTS]);
    this.module._fflush(0);
    const text = cp932.decode(Uint8Array.from(this.printed));
    this.printed.length = 0;
    const count = result < 0 ? -result - 1 : result;
    const values = this.module.HEAP32.subarray(this.pointBuffer / 4, this.pointBuffer / 4 + 2 * count);
    const points = [];
    for (let i = 0; i < count; ++i) points.push({ line: i, r: values[2 * i], y: values[2 * i + 1] });
    return { points, refused: result < 0, text };
  }

  // Runs turnel /a:accuracy plot.txt model on the plot's bytes. Returns the
  // printed bytes, their text, the counts of a report line, and the model
  // file's bytes when one was written.
  // Throws when the program aborted; the next call to start() gives a fresh
  // runtime.
  convert(plotBytes, accuracy) {
    const fs = this.module.FS;
    fs.writeFile(PLOT_PATH, plotBytes);
    // An earlier model would otherwise stand for this run's when it fails.
    try {
      fs.unlink(MODEL_PATH);
    } catch (e) {
      // nothing written yet
    }
    this.printed.length = 0;
    try {
      this.module.callMain([`/a:${accuracy}`, PLOT_PATH, MODEL_NAME]);
      this.module._fflush(0);
    } catch (e) {
      // The runtime is not to be trusted after an abort: the next run gets
      // a fresh one.
      this.module = null;
      throw e;
    }
    const bytes = Uint8Array.from(this.printed);
    let model = null;
    try {
      model = fs.readFile(MODEL_PATH);
    } catch (e) {
      model = null;
    }
    const text = cp932.decode(bytes);
    const report = model !== null ? REPORT.exec(text) : null;
    return {
      printed: bytes,
      text: text.replace(/\r?\n$/, ''),
      counts: report ? { vt: Number(report[1]), cn: Number(report[2]) } : null,
      model: report ? model : null,
    };
  }
}
