// t3m itself, built to WebAssembly: the page's exports and picture are what
// `t3m export` and `t3m render` write, and its 3D view is the mesh the .glb
// export holds, crease normals and all.
import createT3m from 't3m-wasm';

const cp932 = new TextDecoder('shift_jis');

export class T3mTool {
  static async create() {
    const tool = new T3mTool();
    await tool.start();
    return tool;
  }

  constructor() {
    this.module = null;
    this.printed = [];
  }

  async start() {
    const printed = (byte) => {
      if (byte !== null) this.printed.push(byte);
    };
    this.module = await createT3m({
      // Standard output as bytes: the messages are code page 932.
      preRun: [(module) => module.FS.init(() => null, printed, printed)],
    });
    this.formats = JSON.parse(this.module.UTF8ToString(this.module.ccall('T3mFormats', 'number', [], [])));
  }

  // Runs t3m with the model file written under its own name; gives the
  // exit status, what it printed, and the bytes of the file it wrote.
  // Throws when the program aborted; start() then gives a fresh runtime.
  run(modelBytes, modelName, command, outName, options = []) {
    const fs = this.module.FS;
    fs.writeFile(modelName, modelBytes);
    try {
      fs.unlink(outName);
    } catch (e) {
      // nothing written yet
    }
    this.printed.length = 0;
    let status;
    try {
      status = this.module.callMain([command, ...options, modelName, outName]);
      this.module._fflush(0);
    } catch (e) {
      this.module = null;
      throw e;
    }
    let bytes = null;
    try {
      bytes = fs.readFile(outName);
    } catch (e) {
      bytes = null;
    }
    const text = cp932.decode(Uint8Array.from(this.printed)).replace(/\n$/, '');
    return { status, text, bytes: status === 0 ? bytes : null };
  }

  // The mesh of the 3D view: { positions, normals, uvs, indices }, or null
  // for bytes that are no model t3m reads.
  viewMesh(modelBytes) {
    const module = this.module;
    module.FS.writeFile('view.t3m', modelBytes);
    const at = module.ccall('T3mViewMesh', 'number', ['string'], ['view.t3m']);
    if (at === 0) return null;
    const words = module.HEAPU32;
    const [vertices, indices, positions, normals, uvs, order] = words.subarray(at / 4, at / 4 + 6);
    const floats = module.HEAPF32;
    return {
      vertexCount: vertices,
      positions: floats.slice(positions / 4, positions / 4 + 3 * vertices),
      normals: floats.slice(normals / 4, normals / 4 + 3 * vertices),
      uvs: floats.slice(uvs / 4, uvs / 4 + 2 * vertices),
      indices: words.slice(order / 4, order / 4 + indices),
    };
  }

  // What a model holds, filled to fill (a height, or null for the brim), and
  // its material's volume, as t3m info measures them: { turned, closed,
  // volume, bottom, brim, fullMl, filledMl }, or null for bytes that are no
  // model t3m reads.
  measure(modelBytes, fill = null) {
    const module = this.module;
    module.FS.writeFile('measure.t3m', modelBytes);
    const json = module.ccall('T3mCapacity', 'string', ['string', 'number'],
      ['measure.t3m', fill ?? Infinity]);
    return json === null ? null : JSON.parse(json);
  }
}
