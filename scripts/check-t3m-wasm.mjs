// The WebAssembly t3m, run in Node as the studio page runs it, against the
// native t3m: every export and picture of each model, byte for byte, what
// each run prints and its exit status, and the page's view mesh against the
// .glb export's; the plots vessel and smooth write, and the capacity the
// page reads against the one info prints. One line per comparison; exits 1
// on any difference.
//
// Usage: node scripts/check-t3m-wasm.mjs BUILD T3M_JS "ACCURACY..." PLOT...
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [build, jsPath, accuracyList, ...plots] = process.argv.slice(2);
if (!build || !jsPath || !accuracyList || plots.length === 0) {
  console.error('usage: node scripts/check-t3m-wasm.mjs BUILD T3M_JS "ACCURACY..." PLOT...');
  process.exit(2);
}
const turnel = path.resolve(build, 'turnel');
const nativeT3m = path.resolve(build, 't3m');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 't3m-wasm-'));
const nativeDir = path.join(work, 'native');
fs.mkdirSync(nativeDir);

const FORMATS = ['stl', '3mf', 'obj', 'ply', 'glb'];
const cp932 = new TextDecoder('shift_jis');
const SIZE = '320x200';

// A web build fetches its .wasm, which Node cannot: the bytes are handed to
// it. A single-file build carries them inside.
const printed = { out: [], err: [] };
const settings = {
  // Bytes as the program wrote them: its messages are code page 932.
  preRun: [(module) => module.FS.init(() => null,
    (byte) => byte !== null && printed.out.push(byte),
    (byte) => byte !== null && printed.err.push(byte))],
};
const wasmName = path.basename(jsPath).replace(/\.js$/, '.wasm');
if (fs.readFileSync(jsPath, 'utf8').includes(wasmName)) {
  settings.wasmBinary = fs.readFileSync(path.join(path.dirname(jsPath), wasmName));
}
const { default: createT3m } = await import(pathToFileURL(path.resolve(jsPath)).href);
const t3m = await createT3m(settings);
t3m.FS.mkdir('/work');
t3m.FS.chdir('/work');

function runWasm(args) {
  printed.out.length = 0;
  printed.err.length = 0;
  const status = t3m.callMain(args);
  t3m._fflush(0);
  return { status, out: Buffer.from(printed.out), err: Buffer.from(printed.err) };
}

// The page's t3m prints code page 932, as the native one does where the
// locale is not UTF-8; its messages follow the locale.
const nativeEnv = { ...process.env, LC_ALL: 'C' };
function runNative(args) {
  const run = spawnSync(nativeT3m, args, { cwd: nativeDir, env: nativeEnv });
  return { status: run.status, out: run.stdout, err: run.stderr };
}

let passed = 0;
let failed = 0;
function report(ok, what, detail) {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'same   ' : 'DIFFERS'} ${what}${detail ? `: ${detail}` : ''}`);
}

function firstDifference(a, b) {
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; ++i) if (a[i] !== b[i]) return i;
  return length;
}

// A file both programs wrote, and what each printed on the way.
function compareRun(args, output) {
  const native = runNative(args);
  const wasm = runWasm(args);
  const what = `t3m ${args.join(' ')}`;
  const problems = [];
  if (native.status !== wasm.status) {
    problems.push(`exit status ${native.status} native, ${wasm.status} wasm`);
  }
  if (!native.out.equals(wasm.out) || !native.err.equals(wasm.err)) {
    const text = (run) => JSON.stringify(cp932.decode(Buffer.concat([run.out, run.err])));
    problems.push(`printed ${text(native)} native, ${text(wasm)} wasm`);
  }
  let detail = '';
  if (output) {
    // A refusal writes nothing, in either build.
    const nativeFile = path.join(nativeDir, output);
    const nativeWrote = fs.existsSync(nativeFile);
    const wasmWrote = t3m.FS.analyzePath(output).exists;
    if (nativeWrote !== wasmWrote) {
      problems.push(`${output} written by ${nativeWrote ? 'native' : 'wasm'} only`);
    } else if (!nativeWrote) {
      detail = 'nothing written';
    } else {
      const nativeBytes = fs.readFileSync(nativeFile);
      const wasmBytes = Buffer.from(t3m.FS.readFile(output));
      if (nativeBytes.equals(wasmBytes)) {
        detail = `${nativeBytes.length} bytes`;
      } else {
        problems.push(`${nativeBytes.length} bytes native, ${wasmBytes.length} wasm, ` +
          `first difference at byte ${firstDifference(nativeBytes, wasmBytes)}`);
      }
    }
  }
  report(problems.length === 0, what, problems.length ? problems.join('; ') : detail);
}

function putModel(name, bytes) {
  fs.writeFileSync(path.join(nativeDir, name), bytes);
  t3m.FS.writeFile(name, bytes);
}

// The arrays T3mViewMesh points to, copied out of the module's memory.
function viewMesh(name) {
  const at = t3m.ccall('T3mViewMesh', 'number', ['string'], [name]);
  if (at === 0) return null;
  const [vertices, indices, positions, normals, uvs, order] =
    t3m.HEAPU32.slice(at / 4, at / 4 + 6);
  const floats = (address, count) => t3m.HEAPU32.slice(address / 4, address / 4 + count);
  return {
    positions: floats(positions, 3 * vertices),
    normals: floats(normals, 3 * vertices),
    uvs: floats(uvs, 2 * vertices),
    indices: t3m.HEAPU32.slice(order / 4, order / 4 + indices),
  };
}

// An accessor's values as 32-bit words, from a .glb's JSON and binary chunks.
function glbArrays(bytes) {
  const jsonLength = bytes.readUInt32LE(12);
  const gltf = JSON.parse(bytes.subarray(20, 20 + jsonLength).toString('utf8'));
  const bin = bytes.subarray(20 + jsonLength + 8);
  const words = (index) => {
    const accessor = gltf.accessors[index];
    const view = gltf.bufferViews[accessor.bufferView];
    const per = { SCALAR: 1, VEC2: 2, VEC3: 3 }[accessor.type];
    const start = view.byteOffset ?? 0;
    const copy = Uint8Array.from(bin.subarray(start, start + 4 * per * accessor.count));
    return new Uint32Array(copy.buffer);
  };
  const primitive = gltf.meshes[0].primitives[0];
  return {
    positions: words(primitive.attributes.POSITION),
    normals: words(primitive.attributes.NORMAL),
    uvs: words(primitive.attributes.TEXCOORD_0),
    indices: words(primitive.indices),
  };
}

// The .glb counts v down from the top, the view mesh up the profile.
function compareViewMesh(name, glbName) {
  const view = viewMesh(name);
  const glb = glbArrays(fs.readFileSync(path.join(nativeDir, glbName)));
  const problems = [];
  if (view === null) {
    problems.push('no view mesh');
  } else {
    const flipped = new Float32Array(view.uvs.buffer.slice(0));
    for (let i = 1; i < flipped.length; i += 2) flipped[i] = 1 - flipped[i];
    const expected = { ...view, uvs: new Uint32Array(flipped.buffer) };
    for (const key of ['positions', 'normals', 'uvs', 'indices']) {
      const a = expected[key];
      const b = glb[key];
      if (a.length !== b.length || a.some((word, i) => word !== b[i])) {
        problems.push(`${key} differ`);
      }
    }
  }
  report(problems.length === 0, `view mesh of ${name} against ${glbName}`,
    problems.length ? problems.join(', ') : `${view.indices.length / 3} faces`);
}

// What the page's T3mCapacity gives, against the capacity and volume lines
// of the native info, to their decimals; an open surface has no volume.
function compareCapacity(name) {
  const info = cp932.decode(runNative(['info', name]).out).split('\n');
  const json = t3m.ccall('T3mCapacity', 'string', ['string', 'number'],
    [name, Infinity]);
  const capacity = JSON.parse(json);
  const given = [
    capacity.closed ? `体積: ${capacity.volume.toFixed(2)}` : undefined,
    capacity.turned ? `容量: ${capacity.fullMl.toFixed(1)} ml` : undefined,
  ];
  const printed = ['体積: ', '容量: '].map((head) =>
    info.find((text) => text.startsWith(head)));
  report(given.join() === printed.join(), `T3mCapacity of ${name} against info`, json);
}

let magic = null;
for (const plot of plots) {
  const base = path.basename(plot, '.txt');
  fs.copyFileSync(plot, path.join(nativeDir, `${base}.txt`));
  for (const accuracy of accuracyList.split(/\s+/).filter(Boolean)) {
    const name = `${base}-a${accuracy}`;
    execFileSync(turnel, [`/a:${accuracy}`, `${base}.txt`, name], { cwd: nativeDir });
    const model = fs.readFileSync(path.join(nativeDir, `${name}.t3m`));
    magic ??= model.subarray(0, 4);
    t3m.FS.writeFile(`${name}.t3m`, model);
    compareRun(['info', `${name}.t3m`]);
    for (const format of FORMATS) {
      compareRun(['export', `${name}.t3m`, `${name}.${format}`], `${name}.${format}`);
    }
    compareRun(['render', `${name}.t3m`, `${name}.png`], `${name}.png`);
    compareRun([`/s:${SIZE}`, 'render', `${name}.t3m`, `${name}-${SIZE}.png`],
      `${name}-${SIZE}.png`);
    compareViewMesh(`${name}.t3m`, `${name}.glb`);
    compareCapacity(`${name}.t3m`);
  }
  putModel(`${base}.txt`, fs.readFileSync(plot));
  compareRun(['vessel', `${base}.txt`, `${base}-vessel.txt`, '/w:3', '/f:4'],
    `${base}-vessel.txt`);
}

// A plot smoothed through handles, then made a vessel, turned and measured:
// the page's edit cycle.
const handles = new URL('../t3m/testdata/tulip_handles.txt', import.meta.url);
putModel('handles.txt', fs.readFileSync(handles));
compareRun(['smooth', 'handles.txt', 'tulip.txt'], 'tulip.txt');
compareRun(['smooth', 'handles.txt', 'tulip8.txt', '/n:8'], 'tulip8.txt');
putModel('tulip.txt', fs.readFileSync(path.join(nativeDir, 'tulip.txt')));
compareRun(['vessel', 'tulip.txt', 'tulip-vessel.txt'], 'tulip-vessel.txt');
execFileSync(turnel, ['/a:10', 'tulip-vessel.txt', 'tulip-vessel'], { cwd: nativeDir });
putModel('tulip-vessel.t3m', fs.readFileSync(path.join(nativeDir, 'tulip-vessel.t3m')));
compareRun(['info', 'tulip-vessel.t3m']);
compareCapacity('tulip-vessel.t3m');

// Headers whose sizes pass 4 GiB, past a 32-bit size_t: both must name the
// same fault. Three vertices, then 2^31 - 2 connections or 2^31 - 1 vertices.
function header(vertices, conns) {
  const bytes = Buffer.alloc(16);
  magic.copy(bytes, 0);
  bytes.writeInt32LE(1, 4);
  bytes.writeInt32LE(vertices, 8);
  bytes.writeInt32LE(conns, 12);
  return bytes;
}
const liars = {
  'many-conns.t3m': Buffer.concat([header(3, 2 ** 31 - 2), Buffer.alloc(66)]),
  'many-vertices.t3m': header(2 ** 31 - 1, 0),
};
for (const [name, bytes] of Object.entries(liars)) {
  putModel(name, bytes);
  compareRun(['info', name]);
  const view = viewMesh(name);
  report(view === null, `view mesh of ${name} is 0`, view === null ? '' : 'a mesh');
}

fs.rmSync(work, { recursive: true, force: true });
console.log(`check-t3m-wasm: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
