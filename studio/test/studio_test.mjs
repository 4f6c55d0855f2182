// The studio in a real browser: Debian's Chromium, driven over its debugging
// protocol. One table of cases against one page; every model byte and every
// message is compared with what the native turnel prints and writes.
//
// Usage: node studio/test/studio_test.mjs BUILD/turnel BUILD/studio
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launchChromium, launchFirefox } from '../browsers.mjs';
import { shareQuery as shareBytes } from '../src/plot_doc.js';
import { CSP, LINE_LIMIT, startServer } from '../server.js';

const [turnelArg, studioArg, distArg] = process.argv.slice(2);
if (!turnelArg || !studioArg || !distArg) {
  console.error('usage: node studio/test/studio_test.mjs BUILD/turnel BUILD/studio BUILD/studio-dist');
  process.exit(2);
}
const dist = path.resolve(distArg);
// The one table of messages the programs and the page are built from.
const messages = JSON.parse(fs.readFileSync(
  path.join(path.dirname(path.resolve(turnelArg)), 'base/messages.json'), 'utf8'));
const turnel = path.resolve(turnelArg);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'studio-test-'));
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads);
const cp932 = new TextDecoder('shift_jis');
const shareQuery = (text, accuracy) => shareBytes(Buffer.from(text), accuracy);

const EXAMPLES = ['vase', 'goblet', 'bowl'];
const example = (name) => fs.readFileSync(path.join(root, 'examples', `${name}.txt`), 'utf8');
// 200 points, the most a plot holds, zigzagging over the whole range.
const LARGEST = Array.from({ length: 200 }, (_, i) =>
  `${(i * 977) % 2501},${(i * 1231) % 5001 - 2500}`).join('\n') + '\n';
// 200 points of a smooth vase, foot to lip: what the timing is taken on.
const VASE_200 = Array.from({ length: 200 }, (_, i) =>
  `${i === 0 ? 0 : Math.round(60 + 25 * Math.sin(i / 15))},${2 * i}`).join('\n') + '\n';
// Waits end at this only when the page hangs: a busy machine drawing in
// software may take seconds for one frame, and timings are printed, never
// required.
const HANG_MS = 180_000;
const BACKGROUND = [0x2b, 0x2f, 0x36];

// What the native program prints and writes for a plot.
function native(text, accuracy) {
  const dir = fs.mkdtempSync(path.join(work, 'native-'));
  fs.writeFileSync(path.join(dir, 'plot.txt'), text);
  const printed = execFileSync(turnel, [`/a:${accuracy}`, 'plot.txt', 'model'], { cwd: dir });
  const model = path.join(dir, 'model.t3m');
  const message = cp932.decode(printed).replace(/\n$/, '');
  const counts = /\((vt=\d+, cn=\d+)\)$/.exec(message);
  return {
    message,
    counts: counts ? counts[1] : null,
    model: fs.existsSync(model) ? fs.readFileSync(model) : null,
    modelPath: model,
    plotPath: path.join(dir, 'plot.txt'),
  };
}

// The capacity t3m info prints for a model file, its figure only: in code
// page 932, as the page's t3m prints, not the locale's character set.
function infoCapacity(file) {
  const printed = cp932.decode(execFileSync(t3mProgram, ['info', path.basename(file)],
    { cwd: path.dirname(file), env: { ...process.env, LC_ALL: 'C' } }));
  return /容量: ([\d.]+) ml/.exec(printed)?.[1] ?? 'none';
}

// What the native t3m writes from a model saved under the name given: the
// exports and the picture the page's must equal.
const t3mProgram = path.join(path.dirname(path.resolve(turnelArg)), 't3m');
const EXPORTS = ['stl', '3mf', 'obj', 'ply', 'glb', 'png'];

function nativeExport(model, name, extension, options = []) {
  const dir = fs.mkdtempSync(path.join(work, 't3m-'));
  fs.writeFileSync(path.join(dir, `${name}.t3m`), model);
  execFileSync(t3mProgram, [extension === 'png' ? 'render' : 'export', `${name}.t3m`,
    `${name}.${extension}`, ...options], { cwd: dir });
  return fs.readFileSync(path.join(dir, `${name}.${extension}`));
}

// The pixels of a PNG as t3m writes it (8-bit RGB, not interlaced), as
// { width, height, rgb }.
function decodePng(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = 3 * width;
  const rgb = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= 3 ? rgb[y * stride + x - 3] : 0;
      const up = y > 0 ? rgb[(y - 1) * stride + x] : 0;
      const corner = x >= 3 && y > 0 ? rgb[(y - 1) * stride + x - 3] : 0;
      const guess = left + up - corner;
      const near = Math.abs(guess - left) <= Math.abs(guess - up) &&
        Math.abs(guess - left) <= Math.abs(guess - corner) ? left
        : Math.abs(guess - up) <= Math.abs(guess - corner) ? up : corner;
      const predicted = [0, left, up, (left + up) >> 1, near][filter];
      rgb[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  return { width, height, rgb };
}

// The picture on show in #view, as RGB, its size and angles.
async function pictureOnShow(tab) {
  return tab.evaluate(() => {
    const canvas = document.getElementById('view-picture');
    const [size, angles] = document.getElementById('view').dataset.drawn.split(' ');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = [];
    for (let i = 0; i < data.length; i += 4) rgb.push(data[i], data[i + 1], data[i + 2]);
    return { size, angles, rgb };
  });
}

// Whether the picture on show is t3m render's, at its size and angles.
async function pictureIsT3ms(tab, model) {
  const shown = await pictureOnShow(tab);
  const expected = decodePng(nativeExport(model, 'plot', 'png',
    [`/s:${shown.size}`, `/v:${shown.angles}`]));
  return Buffer.from(shown.rgb).equals(expected.rgb);
}

function check(condition, what) {
  if (!condition) throw new Error(what);
}

function same(actual, expected, what) {
  check(actual === expected, `${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
}

const server = await startServer(path.resolve(studioArg), 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(path.join(work, 'profile'),
  { protocolTimeout: HANG_MS });
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 720 });
const pageErrors = [];
const dialogs = [];
page.on('pageerror', (error) => pageErrors.push(error.message));
page.on('dialog', (dialog) => {
  dialogs.push(dialog.message());
  dialog.dismiss();
});
// Every refusal of the page's policy is recorded, whatever caused it.
await page.evaluateOnNewDocument(() => {
  window.cspViolations = [];
  document.addEventListener('securitypolicyviolation', (e) => {
    window.cspViolations.push(`${e.violatedDirective} ${e.blockedURI}`);
  });
});
const cdp = await browser.target().createCDPSession();
await cdp.send('Browser.setDownloadBehavior',
  { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
const finished = new Map();
cdp.on('Browser.downloadWillBegin', (e) => finished.set(e.guid, { name: e.suggestedFilename }));
cdp.on('Browser.downloadProgress', (e) => {
  if (e.state === 'completed' && finished.has(e.guid)) finished.get(e.guid).done = true;
});
// A page of its own, without the studio's policy, decodes screenshots.
const decoder = await browser.newPage();
await page.bringToFront();

// Opens the page and waits for turnel's first run.
async function open(query = '') {
  const response = await page.goto(base + query);
  await page.waitForFunction(() => {
    const report = document.getElementById('report').textContent;
    return report !== '' && !report.startsWith('Loading') ||
      !document.getElementById('message').hidden;
  }, { timeout: HANG_MS, polling: 20 });
  return response;
}

const text = (selector) => page.$eval(selector, (e) => e.textContent);
const plotText = () => page.$eval('#plot-text', (e) => e.value);
const messageShown = () => page.$eval('#message', (e) => (e.hidden ? '' : document.getElementById('message-text').textContent));
const noticeShown = () => page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));

async function save(button) {
  finished.clear();
  await page.click(button);
  const started = Date.now();
  for (;;) {
    const done = [...finished.values()].find((d) => d.done);
    if (done) {
      const file = path.join(downloads, done.name);
      const bytes = fs.readFileSync(file);
      fs.unlinkSync(file);
      return { name: done.name, bytes };
    }
    check(Date.now() - started < HANG_MS, `no download from ${button}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The share of the 3D view's pixels that are not its background, over the
// whole view or, with edge, over its outermost rows and columns only.
async function drawnShare(edge = 0) {
  const shot = await (await page.$('#view')).screenshot({ encoding: 'base64' });
  return decoder.evaluate(async (png, background, edge) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let drawn = 0;
    let looked = 0;
    for (let i = 0; i < data.length; i += 4) {
      const x = (i / 4) % image.width, y = Math.floor(i / 4 / image.width);
      if (edge > 0 && x >= edge && y >= edge && x < image.width - edge && y < image.height - edge) continue;
      looked += 1;
      if (Math.abs(data[i] - background[0]) + Math.abs(data[i + 1] - background[1]) +
          Math.abs(data[i + 2] - background[2]) > 24) drawn += 1;
    }
    return drawn / looked;
  }, shot, BACKGROUND, edge);
}

// Where a plot point lies on the profile canvas, found through the cursor
// readout at two places: the drawing's own scale and offset.
async function profileMap() {
  const box = await (await page.$('#profile')).boundingBox();
  const probe = async (x, y) => {
    await page.mouse.move(x, y);
    const read = /r=(-?\d+), y=(-?\d+)/.exec(await text('#cursor'));
    return read && { r: Number(read[1]), y: Number(read[2]) };
  };
  const x0 = box.x + 40, y0 = box.y + box.height - 40;
  const x1 = box.x + box.width - 40, y1 = box.y + 40;
  const a = await probe(x0, y0), b = await probe(x1, y1);
  const map = (r, y) => ({
    x: x0 + ((r - a.r) * (x1 - x0)) / (b.r - a.r),
    y: y0 + ((y - a.y) * (y1 - y0)) / (b.y - a.y),
  });
  // The readouts are rounded, so the map may miss by half a millimetre: the
  // place is nudged until the readout there says the point asked.
  const scale = { x: (x1 - x0) / (b.r - a.r), y: (y1 - y0) / (b.y - a.y) };
  return async (r, y) => {
    const place = map(r, y);
    for (let i = 0; i < 4; ++i) {
      const read = await probe(place.x, place.y);
      if (!read || (read.r === r && read.y === y)) break;
      place.x += ((r - read.r) * scale.x) / 2;
      place.y += ((y - read.y) * scale.y) / 2;
    }
    return place;
  };
}

async function drag(from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 8; ++i) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / 8, from.y + ((to.y - from.y) * i) / 8);
  }
  await page.mouse.up();
}

async function urlPlot() {
  await page.waitForFunction(() => new URLSearchParams(location.search).get('plot') ===
    document.getElementById('plot-text').value, { timeout: HANG_MS, polling: 20 });
  return new URL(page.url()).searchParams;
}

const figures = [];

const cases = [
  ['a link opens its plot, counts it and draws it', async () => {
    const response = await open('?a=4&plot=0,0%0A50,0%0A50,100');
    const policy = response.headers()['content-security-policy'] || '';
    check(/script-src 'self' 'wasm-unsafe-eval'(;|$)/.test(policy), `policy: ${policy}`);
    same(await text('#counts'), 'vt=33, cn=120', 'counts');
    same(await messageShown(), '', 'message');
    same(await plotText(), '0,0\n50,0\n50,100', 'text');
    const share = await drawnShare();
    figures.push(`3D view drawn: ${(100 * share).toFixed(1)} % of its pixels`);
    check(share > 0.05, `the 3D view is blank (${share})`);
  }],

  ...EXAMPLES.flatMap((name) => [1, 4, 10].map((accuracy) => [
    `the model saved from ${name} at /a:${accuracy} is turnel's, byte for byte`, async () => {
      await open(shareQuery(example(name), accuracy));
      const expected = native(example(name), accuracy);
      same(await text('#counts'), expected.counts, 'counts');
      const saved = await save('#save-model');
      same(saved.name, 'plot.t3m', 'file name');
      check(saved.bytes.equals(expected.model),
        `${saved.bytes.length} bytes differ from turnel's ${expected.model.length}`);
      figures.compared = (figures.compared || 0) + 1;
    }])),

  ...EXAMPLES.map((name) => [`every export of ${name} at /a:4 is t3m's, byte for byte`, async () => {
    await open(shareQuery(example(name), 4));
    const model = native(example(name), 4).model;
    for (const extension of EXPORTS) {
      const saved = await save(`#export-${extension}`);
      same(saved.name, `plot.${extension}`, 'file name');
      check(saved.bytes.equals(nativeExport(model, 'plot', extension)),
        `${extension}: ${saved.bytes.length} bytes differ from t3m's`);
      figures.exported = (figures.exported || 0) + 1;
      if (name === 'vase' && extension === 'stl') {
        // An open cup: t3m's warning for a format slicers read, in English too.
        const note = await text('#export-note');
        check(/警告: .* — Warning: /.test(note), `no warning with its English line: ${note}`);
      }
    }
  }]),

  ['the view\'s normals at the seam equal those across it: the vase at /a:10', async () => {
    await open(shareQuery(example('vase'), 10));
    const unmatched = await page.$eval('#view-3d', (canvas) => {
      const { positions, normals, uvs, vertexCount } = canvas.mesh;
      const key = (i) => `${positions[3 * i]},${positions[3 * i + 1]},${positions[3 * i + 2]}`;
      const normal = (i) => [normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]];
      const across = new Map();
      for (let i = 0; i < vertexCount; ++i) {
        if (uvs[2 * i] === 1) across.set(key(i), [...(across.get(key(i)) || []), normal(i)]);
      }
      let missing = 0;
      for (let i = 0; i < vertexCount; ++i) {
        if (uvs[2 * i] !== 0 || positions[3 * i] === 0 && positions[3 * i + 2] === 0) continue;
        const n = normal(i);
        const match = (across.get(key(i)) || []).some((m) => m.every((v, k) => Math.abs(v - n[k]) < 1e-6));
        if (!match) missing += 1;
      }
      return missing;
    });
    same(unmatched, 0, 'seam vertices whose normal has no twin across the seam');
  }],

  ['the 200-point profile at /a:10 saves turnel\'s bytes, its view starts as the picture', async () => {
    await open(shareQuery(LARGEST, 10));
    const saved = await save('#save-model');
    check(saved.bytes.equals(native(LARGEST, 10).model), 'the model differs from turnel\'s');
    figures.compared = (figures.compared || 0) + 1;
    // Thousands of large triangles in software WebGL: seconds a frame.
    same(await page.$eval('#view', (e) => e.dataset.mode), 'picture', 'the view\'s mode');
    figures.push(`200-point zigzag at /a:10: a 3D frame reckoned at ${await page.$eval('#view', (e) => e.dataset.frameMs)} ms`);
    // The page takes an edit.
    await page.focus('#profile');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    check((await plotText()).startsWith('1,'), `the edit did not land: ${(await plotText()).slice(0, 10)}`);
    same(await text('#counts'), native(await plotText(), 10).counts, 'counts after the edit');
  }],

  ['a lost WebGL context gives the picture, and its return the 3D view, changing nothing else', async () => {
    await open(`${shareQuery(example('goblet'), 4)}&slow-ms=999999`);
    same(await page.$eval('#view', (e) => e.dataset.mode), '3d', 'the view\'s mode at first');
    const before = await page.evaluate(() => [document.getElementById('counts').textContent,
      document.getElementById('plot-text').value, document.getElementById('message').hidden]);
    await page.evaluate(() => {
      window.lose = document.getElementById('view-3d').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.lose.loseContext();
    });
    await page.waitForFunction(() => document.getElementById('view').dataset.mode === 'picture' &&
      document.getElementById('view').dataset.drawn, { timeout: HANG_MS, polling: 20 });
    check(/WebGL back/.test(await noticeShown()), `no reason given: ${await noticeShown()}`);
    await page.evaluate(() => window.lose.restoreContext());
    await page.waitForFunction(() => document.getElementById('view').dataset.mode === '3d',
      { timeout: HANG_MS, polling: 20 });
    const after = await page.evaluate(() => [document.getElementById('counts').textContent,
      document.getElementById('plot-text').value, document.getElementById('message').hidden]);
    same(JSON.stringify(after), JSON.stringify(before), 'the page around the view');
    same(await noticeShown(), '', 'notice after the return');
    check(await drawnShare() > 0.05, 'the 3D view is blank after its return');
  }],

  ['the saved plot is the text turnel read', async () => {
    await open(shareQuery(example('goblet'), 3));
    const saved = await save('#save-plot');
    same(saved.bytes.toString('utf8'), example('goblet'), 'saved plot');
  }],

  // Where a naive reading and turnel's differ, the drawing is turnel's: the
  // points it read, and the line its reading stops at marked.
  ...[
    ['a sign, a fraction and a comment', '0,0\n+40,0\n40.5,80\n20,100 # rim\n', '0,0 40,0 40,80 20,100', ''],
    ['a quoted field after a space', '"5" , "3"\n', '', '0'],
    ['a byte order mark', '\ufeff0,0\n50,0\n50,100\n', '', '0'],
    ['a minus sign on r', '0,0\n-50,0\n-50,100\n', '0,0 50,0 50,100', ''],
    ['a bad third line', '0,0\n50,0\n50,x\n9,9\n', '0,0 50,0', '2'],
  ].map(([name, plot, points, marked]) => [`the drawing is turnel's reading: ${name}`, async () => {
    await open(shareQuery(plot, 4));
    same(await page.$eval('#profile', (e) => e.dataset.points), points, 'points drawn');
    same(await page.$eval('#plot-mark', (e) => (e.hidden ? '' : e.dataset.line)), marked, 'marked line');
    const expected = native(plot, 4);
    same(await messageShown(), expected.counts ? '' : expected.message, 'message');
  }]),

  ['lines turnel reads otherwise are marked and named, and so is a profile crossing itself', async () => {
    await open(shareQuery('0,0\n38.5,0\n38abc,50\n1e1,100\n', 4));
    same(await page.$$eval('#plot-notes div', (marks) => marks.length), 3, 'lines marked');
    check((await noticeShown()).includes('line 1 as 38,0; line 2 as 38,50; line 3 as 1,100'),
      `notice: ${await noticeShown()}`);
    await open(shareQuery('0,0\n60,0\n60,100\n20,50\n80,50\n', 4));
    check((await noticeShown()).includes('crosses itself (segments 1–2 and 3–4)'), `notice: ${await noticeShown()}`);
    same(await page.$$eval('#plot-notes div', (marks) => marks.length), 0, 'lines marked');
  }],

  // The page runs t3m smooth and t3m vessel as the commands run: the same
  // points, and the same plot saved.
  ['a link with handles, a wall and a floor draws the points t3m smooth and t3m vessel write', async () => {
    const handles = fs.readFileSync(path.join(root, 't3m/testdata/tulip_handles.txt'), 'utf8');
    const dir = fs.mkdtempSync(path.join(work, 'vessel-'));
    fs.writeFileSync(path.join(dir, 'h.txt'), handles);
    execFileSync(t3mProgram, ['smooth', 'h.txt', 'outer.txt'], { cwd: dir });
    execFileSync(t3mProgram, ['vessel', 'outer.txt', 'cup.txt', '/w:3', '/f:4'], { cwd: dir });
    const cup = fs.readFileSync(path.join(dir, 'cup.txt'));
    const link = handles.trim().split('\n').join('+');
    await open(`?a=10&h=${link}&w=3&f=4&slow-ms=999999`);
    same(await page.$eval('#profile', (e) => e.dataset.points), cup.toString().trim().split('\n').join(' '),
      'points');
    const saved = await save('#save-plot');
    check(saved.bytes.equals(cup), `saved plot: ${saved.bytes}`);
  }],

  ...EXAMPLES.map((name) => [`#capacity of ${name} at /a:4 is t3m info's figure`, async () => {
    await open(`${shareQuery(example(name), 4)}&slow-ms=999999`);
    same(await page.$eval('#capacity', (e) => e.dataset.ml), infoCapacity(native(example(name), 4).modelPath),
      'capacity');
  }]),

  // The vase with a 3 mm wall at /a:4 is a cylinder of decagons inside:
  // filled halfway up its inside, it holds the decagon's area at radius 47
  // times the height filled.
  ['a fill line halfway up the vase\'s vessel holds what the decagon\'s area gives', async () => {
    await open(`${shareQuery(example('vase'), 4)}&w=3&f=4&slow-ms=999999`);
    const halfway = await page.$eval('#capacity', (e) => (Number(e.dataset.bottom) + Number(e.dataset.brim)) / 2);
    same(halfway, 52, 'halfway');
    await page.$eval('#fill', (e, y) => {
      e.value = String(y);
      e.dispatchEvent(new Event('input'));
    }, halfway);
    const decagon = 5 * Math.sin((2 * Math.PI) / 10);
    same(await page.$eval('#capacity', (e) => e.dataset.ml), (decagon * 47 * 47 * (52 - 4) / 1000).toFixed(1),
      'filled');
    await page.waitForFunction(() => new URLSearchParams(location.search).get('fill') === '52',
      { timeout: HANG_MS, polling: 20 });
    // An empty wall is none: the plot is turned as it stands.
    await page.$eval('#wall', (e) => {
      e.value = '';
      e.dispatchEvent(new Event('change'));
    });
    same(await page.$eval('#profile', (e) => e.dataset.points), '0,0 50,0 50,100', 'points with no wall');
  }],

  ['"Make it hold 500 ml" scales the goblet to within 1 %, as t3m info measures the saved model', async () => {
    await open(`${shareQuery(example('goblet'), 3)}&slow-ms=999999`);
    await page.$eval('#target-ml', (e) => { e.value = '500'; });
    await page.click('#fit-ml');
    await page.waitForFunction(() => document.getElementById('capacity').dataset.fullMl !== '398.5',
      { timeout: HANG_MS, polling: 20 });
    const saved = await save('#save-model');
    const file = path.join(work, 'fitted.t3m');
    fs.writeFileSync(file, saved.bytes);
    const ml = Number(infoCapacity(file));
    check(Math.abs(ml - 500) <= 5, `holds ${ml} ml`);
    figures.push(`goblet made to hold 500 ml: ${ml} ml`);
  }],

  // A file's bytes come back as they were: a byte order mark, code page 932
  // text and CR LF line ends, untouched by an edit of another line.
  ['a plot saved back is its file\'s bytes, but for the line edited', async () => {
    const files = {
      'marked.txt': Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('0,0\r\n50,0\r\n50,100\r\n')]),
      'sjis.txt': Buffer.from([0x30, 0x2c, 0x30, 0x0a, 0x35, 0x30, 0x2c, 0x30, 0x0a, 0x35, 0x30, 0x2c,
        0x31, 0x30, 0x30, 0x20, 0x8a, 0xed, 0x0a]),
    };
    for (const [name, bytes] of Object.entries(files)) {
      const file = path.join(work, name);
      fs.writeFileSync(file, bytes);
      await open(shareQuery(example('vase'), 3));
      await (await page.$('#open-file')).uploadFile(file);
      await page.waitForFunction((title) => document.title.startsWith(title),
        { timeout: HANG_MS, polling: 20 }, name.replace('.txt', ''));
      const saved = await save('#save-plot');
      check(saved.bytes.equals(bytes), `${name}: ${saved.bytes.length} bytes saved, not its ${bytes.length}`);
      // Line 0 edited from the drawing: the other lines keep their bytes.
      await page.focus('#profile');
      await page.keyboard.press('Home');
      await page.keyboard.press('ArrowUp');
      const edited = (await save('#save-plot')).bytes;
      const tail = bytes.subarray(bytes.indexOf(0x0a));
      check(edited.subarray(edited.indexOf(0x0a)).equals(tail), `${name}: lines 1 and on changed`);
    }
  }],

  ['a link\'s a= that is no accuracy is named, and the address left alone', async () => {
    for (const value of ['0', '11', '-1', 'abc', '1e3', '10.0']) {
      const query = `?a=${value}&plot=0,0%0A50,0%0A50,100`;
      await open(query);
      check((await noticeShown()).includes(`a=${value} is not an accuracy`), `notice for a=${value}`);
      same(await text('#counts'), native('0,0\n50,0\n50,100', 3).counts, `counts for a=${value}`);
      await new Promise((resolve) => setTimeout(resolve, 400));
      same(new URL(page.url()).search, query, `address for a=${value}`);
    }
  }],

  ['every control is reached with Tab, in the page\'s order, showing its focus', async () => {
    await open(shareQuery(example('vase'), 4));
    const controls = await page.$$eval('button:not([hidden]), select, input:not([hidden]), textarea, canvas[tabindex]',
      (list) => list.filter((e) => !e.disabled && e.offsetParent !== null).map((e) => e.id));
    await page.focus('#open');
    const reached = ['open'];
    for (let i = 1; i < controls.length; ++i) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.id));
      const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
      check(outline !== 'none', `no focus shown on #${reached.at(-1)}`);
    }
    same(reached.join(' '), controls.join(' '), 'the order Tab takes');
  }],

  ['a point is selected, added, moved and deleted from the keyboard', async () => {
    await open(shareQuery('0,0\n50,0\n50,100\n', 4));
    await page.focus('#profile');
    const steps = [
      [['End', '+'], '0,0\n50,0\n50,100\n50,110\n'],
      [['ArrowUp', 'ArrowLeft'], '0,0\n50,0\n50,100\n49,111\n'],
      [['[', 'Delete'], '0,0\n50,0\n49,111\n'],
      [['Home', 'Shift+ArrowRight'], '10,0\n50,0\n49,111\n'],
    ];
    for (const [keys, expected] of steps) {
      for (const key of keys) {
        const [modifier, name] = key.includes('+') && key.length > 1 ? key.split('+') : [null, key];
        if (modifier) await page.keyboard.down(modifier);
        await page.keyboard.press(name);
        if (modifier) await page.keyboard.up(modifier);
      }
      same(await plotText(), expected, `after ${keys.join(', ')}`);
    }
  }],

  ['the page follows the system: less motion stops the turn, a dark scheme darkens it', async () => {
    const looks = {};
    for (const [motion, scheme] of [['no-preference', 'light'], ['reduce', 'dark']]) {
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: motion },
        { name: 'prefers-color-scheme', value: scheme }]);
      await open(shareQuery(example('vase'), 4));
      looks[motion] = await page.evaluate(() => ({
        turning: document.getElementById('turn').checked,
        paper: getComputedStyle(document.body).backgroundColor,
      }));
    }
    await page.emulateMediaFeatures([]);
    same(looks['no-preference'].turning, true, 'turning by default');
    same(looks.reduce.turning, false, 'turning with less motion asked');
    check(looks.reduce.paper !== looks['no-preference'].paper, 'the same colours in a dark scheme');
  }],

  ['the page has no accessibility violation, with a model or a message on show', async () => {
    const axe = fs.readFileSync(path.join(root, 'studio/node_modules/axe-core/axe.min.js'), 'utf8');
    for (const plot of [example('goblet'), '0,0\n9999,0\n']) {
      await open(shareQuery(plot, 4));
      await page.evaluate(axe);
      const violations = await page.evaluate(() => axe.run(document).then((result) =>
        result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`)));
      same(violations.join('; '), '', 'violations');
    }
  }],

  ['turnel\'s message and t3m\'s lines are drawn in the page\'s own Japanese face', async () => {
    // The face the style sheet carries has a glyph for every character of
    // every Japanese text, as the programs' build reads the table.
    const css = fs.readFileSync(path.join(studioArg, 'studio.css'), 'utf8');
    const [, inlined] = /url\("?data:font\/woff2;base64,([^)"]+)"?\)/.exec(css) ?? [];
    check(inlined, 'no face inside studio.css');
    const covered = execFileSync('/usr/bin/python3', ['-c', 'import io, sys; from fontTools.ttLib ' +
      'import TTFont; print("".join(map(chr, TTFont(io.BytesIO(sys.stdin.buffer.read())).getBestCmap())))'],
    { input: Buffer.from(inlined, 'base64'), encoding: 'utf8' });
    const lacking = new Set([...messages.map((m) => m.ja).join('').replace(/\n/g, '') + '0123456789']
      .filter((c) => !covered.includes(c)));
    same([...lacking].join(''), '', 'characters the face lacks');
    // In the tab: once the face has settled, whether it loaded, what the
    // element asks for, and what its English neighbour asks for.
    const faceOf = (tab, selector) => tab.waitForFunction((selector) => {
      const face = [...document.fonts].find((f) => f.family.replace(/"/g, '') === 'turnel Japanese');
      if (face && /loading|unloaded/.test(face.status)) return null;
      const element = document.querySelector(selector);
      return {
        status: face ? face.status : 'absent',
        ready: document.fonts.check('16px "turnel Japanese"', element.textContent),
        family: getComputedStyle(element).fontFamily,
        english: getComputedStyle(document.getElementById('message-english')).fontFamily,
      };
    }, { timeout: HANG_MS, polling: 20 }, selector).then((handle) => handle.jsonValue());
    const expectFace = (seen, what) => {
      same(`${seen.status} ${seen.ready}`, 'loaded true', `${what}: the face`);
      check(/^"?turnel Japanese"?,/.test(seen.family), `${what}: font-family ${seen.family}`);
      check(!seen.english.includes('turnel Japanese'), `${what}: English in ${seen.english}`);
    };
    const bad = '0,0\n50,0\n9999,100\n';
    await open(shareQuery(bad, 4));
    expectFace(await faceOf(page, '#message-text'), 'chromium, message');
    // Chromium names the fonts the message's glyphs came from: the page's
    // face alone, whatever fonts the system has.
    const client = await page.createCDPSession();
    await client.send('DOM.enable');
    await client.send('CSS.enable');
    const { root: top } = await client.send('DOM.getDocument');
    const { nodeId } = await client.send('DOM.querySelector', { nodeId: top.nodeId, selector: '#message-text' });
    const { fonts } = await client.send('CSS.getPlatformFontsForNode', { nodeId });
    await client.detach();
    same(fonts.map((f) => (f.isCustomFont ? f.familyName : `${f.familyName} (the system's)`)).join(', '),
      'Noto Sans CJK JP', 'the message\'s fonts');
    await open(shareQuery(example('goblet'), 4));
    await save('#export-stl');
    check((await text('#export-note')).includes('三角形'), `t3m: ${await text('#export-note')}`);
    expectFace(await faceOf(page, '#export-note [lang="ja"]'), 'chromium, export');
    // Firefox, from the disk, where only the page's own policy lets the face in.
    const firefox = await launchFirefox(path.join(work, 'firefox-face'));
    try {
      const tab = await firefox.newPage();
      await tab.goto(`file://${dist}/index.html${shareQuery(bad, 4)}`);
      await tab.waitForFunction(() => !document.getElementById('message').hidden,
        { timeout: HANG_MS, polling: 20 });
      expectFace(await faceOf(tab, '#message-text'), 'firefox, message');
    } finally {
      await firefox.close();
    }
    await page.bringToFront();
  }],

  ['a value out of range shows turnel\'s message, its English line, and marks its line', async () => {
    const bad = '0,0\n50,0\n9999,100\n';
    await open(shareQuery(bad, 4));
    const expected = native(bad, 4);
    check(expected.model === null && expected.message.includes('2行'), `turnel: ${expected.message}`);
    same(await messageShown(), expected.message, 'message');
    const english = messages.find((m) => m.program === 'turnel' && m.name === 'kPlotOutOfRange').en;
    same(await text('#message-english'), english.replace('%d', '2').trim(), 'English line');
    same(await text('#counts'), '', 'counts');
    same(await page.$eval('#plot-mark', (e) => (e.hidden ? '' : e.dataset.line)), '2', 'marked line');
    check(await page.$eval('#save-model', (e) => e.disabled), 'a model can be saved');
  }],

  ['dragging and adding points moves the text, counts and address along', async () => {
    await open('?a=4&plot=0,0%0A50,0%0A50,100');
    const at = await profileMap();
    await drag(await at(50, 100), await at(70, 120));
    same(await plotText(), '0,0\n50,0\n70,120', 'text after the drag');
    same((await urlPlot()).get('plot'), '0,0\n50,0\n70,120', 'address after the drag');
    const added20 = await at(20, 80);
    await page.mouse.click(added20.x, added20.y);
    const added = await plotText();
    same(added.split('\n')[3], '20,80', 'the new point ends the profile');
    same(await text('#counts'), native(added, 4).counts, 'counts after adding a point');
    same((await urlPlot()).get('a'), '4', 'accuracy in the address');
    await page.keyboard.press('Delete');
    same(await plotText(), '0,0\n50,0\n70,120', 'text after Delete');
    same(await text('#counts'), 'vt=33, cn=120', 'counts after Delete');
    // Undone step by step: the removal, the new point, then the whole drag.
    for (const expected of ['0,0\n50,0\n70,120\n20,80', '0,0\n50,0\n70,120', '0,0\n50,0\n50,100']) {
      await page.click('#undo');
      same(await plotText(), expected, 'after Undo');
    }
  }],

  ['undo and redo step through edits from the keyboard and the buttons', async () => {
    await open('?a=4&plot=0,0%0A50,0%0A50,100');
    await page.$eval('#accuracy', (e) => {
      e.value = '6';
      e.dispatchEvent(new Event('input'));
    });
    await page.click('#plot-text');
    await page.keyboard.press('End');
    await page.keyboard.type('\n0,100');
    same(await plotText(), '0,0\n50,0\n50,100\n0,100', 'typed');
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    same(await plotText(), '0,0\n50,0\n50,100', 'Ctrl+Z: the typing undone');
    same(await page.$eval('#accuracy', (e) => e.value), '6', 'accuracy kept');
    await page.keyboard.press('z');
    same(await page.$eval('#accuracy', (e) => e.value), '4', 'Ctrl+Z: the accuracy undone');
    same(await text('#counts'), 'vt=33, cn=120', 'counts after undo');
    await page.keyboard.press('y');
    same(await page.$eval('#accuracy', (e) => e.value), '6', 'Ctrl+Y');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Z');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    same(await plotText(), '0,0\n50,0\n50,100\n0,100', 'Ctrl+Shift+Z');
    await page.click('#undo');
    same(await plotText(), '0,0\n50,0\n50,100', 'the Undo button');
    await page.click('#redo');
    same(await text('#counts'), native('0,0\n50,0\n50,100\n0,100', 6).counts, 'the Redo button');
  }],

  ['a model file opened through the picker is shown as it is', async () => {
    await open(shareQuery(example('vase'), 3));
    const model = native(example('goblet'), 4);
    const named = path.join(work, 'goblet.t3m');
    fs.copyFileSync(model.modelPath, named);
    await (await page.$('#open-file')).uploadFile(named);
    await page.waitForFunction((counts) => document.getElementById('counts').textContent === counts,
      { timeout: HANG_MS, polling: 20 }, model.counts);
    same(await plotText(), '', 'text');
    same(await messageShown(), '', 'message');
    check(await drawnShare() > 0.05, 'the opened model is not drawn');
    const saved = await save('#save-model');
    same(saved.name, 'goblet.t3m', 'file name');
    check(saved.bytes.equals(model.model), 'saved bytes differ from the opened file');
  }],

  ['the view frames the whole model, and refits one that outgrows it', async () => {
    await page.setViewport({ width: 1280, height: 800 });
    try {
      // The 3D view, however long a frame takes on this machine.
      await open(`${shareQuery(example('vase'), 4)}&slow-ms=999999`);
      await page.select('#examples', 'bowl');
      await page.waitForFunction(() => document.title.startsWith('bowl'), { timeout: HANG_MS, polling: 20 });
      same(await drawnShare(3), 0, 'the bowl reaches the edge of the view');
      // The rim drawn out to 300 from the drawing's own text: the model grows.
      const area = await page.$('#plot-text');
      await area.click({ clickCount: 1 });
      await page.keyboard.down('Control');
      await page.keyboard.press('End');
      await page.keyboard.up('Control');
      await page.keyboard.type('300,200\n');
      same(await drawnShare(3), 0, 'the grown bowl reaches the edge of the view');
      check(await drawnShare() > 0.05, 'the grown bowl is not drawn');
    } finally {
      await page.setViewport({ width: 1280, height: 720 });
    }
  }],

  ['a model beyond what the view can draw says so, and disables what needs a plot', async () => {
    await open(shareQuery(example('vase'), 3));
    const far = Buffer.from(native(example('vase'), 3).model);
    far.writeFloatLE(3e38, 16);  // x of the first vertex
    const file = path.join(work, 'far.t3m');
    fs.writeFileSync(file, far);
    await (await page.$('#open-file')).uploadFile(file);
    await page.waitForFunction(() => /no visible extent/.test(document.getElementById('notice').textContent),
      { timeout: HANG_MS, polling: 20 });
    check((await noticeShown()).includes('3.0e+38'), `notice: ${await noticeShown()}`);
    for (const control of ['#share', '#accuracy']) {
      check(await page.$eval(control, (e) => e.disabled), `${control} is not disabled`);
    }
    check((await noticeShown()).includes('has no plot'), 'no reason given for the disabled controls');
  }],

  ['a damaged model file is refused with a message', async () => {
    await open(shareQuery(example('vase'), 3));
    const whole = native(example('vase'), 3).model;
    const cases = {
      'cut.t3m': whole.subarray(0, whole.length - 1),
      'astray.t3m': Buffer.concat([whole.subarray(0, whole.length - 2), Buffer.from([0xff, 0x7f])]),
    };
    for (const [name, bytes] of Object.entries(cases)) {
      const file = path.join(work, name);
      fs.writeFileSync(file, bytes);
      await (await page.$('#open-file')).uploadFile(file);
      await page.waitForFunction((shown) => document.getElementById('notice').textContent.includes(shown),
        { timeout: HANG_MS, polling: 20 }, `${name}:`);
      same(await text('#counts'), '', `counts for ${name}`);
      check(await page.$eval('#save-model', (e) => e.disabled), `${name} can be saved`);
    }
  }],

  ['the server answers within its folder only, stays up, and keeps no memory after a burst', async () => {
    // Its own process, unprivileged when the tests run as root, so that a
    // file can be unreadable and its memory measured alone.
    const top = fs.mkdtempSync(path.join(os.tmpdir(), 'studio-server-'));
    const site = path.join(top, 'site');
    fs.mkdirSync(site);
    for (const name of ['index.html', 'studio.css', 'studio.js']) {
      fs.copyFileSync(path.join(studioArg, name), path.join(site, name));
    }
    fs.copyFileSync(path.join(root, 'studio/server.js'), path.join(top, 'server.js'));
    fs.writeFileSync(path.join(top, 'secret.txt'), 'outside\n');
    fs.writeFileSync(path.join(site, 'unreadable.txt'), 'hidden\n', { mode: 0o000 });
    execFileSync('mkfifo', [path.join(site, 'fifo.txt')]);
    fs.mkdirSync(path.join(site, 'folder.js'));
    fs.chmodSync(top, 0o755);
    fs.chmodSync(site, 0o755);
    const nobody = process.getuid() === 0 ? { uid: 65534, gid: 65534 } : {};
    const child = spawn(process.execPath, [path.join(top, 'server.js'), site, '0'],
      { stdio: ['ignore', 'pipe', 'inherit'], ...nobody });
    try {
      const port = await new Promise((resolve, reject) => {
        child.stdout.once('data', (d) => resolve(Number(/:(\d+)\//.exec(String(d))[1])));
        child.once('exit', (code) => reject(new Error(`the server ended: ${code}`)));
      });
      const host = `127.0.0.1:${port}`;
      const ask = (target, { method = 'GET', headers = {} } = {}) => new Promise((resolve, reject) => {
        const request = http.request({ host: '127.0.0.1', port, path: target, method,
          headers: { Host: host, ...headers } }, (response) => {
          response.resume();
          response.on('end', () => resolve(response));
        }).on('error', reject);
        request.setTimeout(HANG_MS, () => request.destroy(new Error(`no answer to ${target}`)));
        request.end();
      });
      const { etag } = (await ask('/studio.js')).headers;
      const html = { 'content-type': 'text/html; charset=utf-8' };
      const answers = [
        ['the page', '/', {}, 200, html],
        ['its style', '/studio.css', {}, 200, { 'content-type': 'text/css; charset=utf-8' }],
        ['its script', '/studio.js', {}, 200, { 'content-type': 'text/javascript; charset=utf-8', etag }],
        ['its script again, unchanged', '/studio.js', { headers: { 'If-None-Match': etag } }, 304, { etag }],
        ['its script, changed since', '/studio.js', { headers: { 'If-None-Match': '"1-1"' } }, 200, {}],
        ['a missing file', '/nothing.js', {}, 404, {}],
        ['a file outside, by dots', '/../../../etc/passwd', {}, 404, {}],
        ['a file outside, by encoded dots', '/%2e%2e/%2e%2e/%2e%2e/etc/passwd', {}, 404, {}],
        ['a file outside, by encoded slashes', `/${'..%2f'.repeat(12)}etc%2fpasswd`, {}, 404, {}],
        ['a file beside the folder', '/..%2fsecret.txt', {}, 404, {}],
        ['a file unreadable', '/unreadable.txt', {}, 500, {}],
        ['a FIFO, never written', '/fifo.txt', {}, 404, {}],
        ['a folder named as a file', '/folder.js', {}, 404, {}],
        ['another name for the server', '/', { headers: { Host: `rebound.example:${port}` } }, 421, {}],
        ['the loopback by its name', '/', { headers: { Host: `localhost:${port}` } }, 200, html],
        ['a method it does not take', '/', { method: 'POST' }, 405, { allow: 'GET, HEAD' }],
        ['a link past the longest', `/?plot=${'1'.repeat(LINE_LIMIT)}`, {}, 414, {}],
        ['the page after all these', '/', {}, 200, html],
      ];
      for (const [name, target, options, status, headers] of answers) {
        const response = await ask(target, options);
        same(response.statusCode, status, `${name}: status`);
        for (const [key, value] of Object.entries(headers)) {
          same(response.headers[key], value, `${name}: ${key}`);
        }
        same(response.headers['content-security-policy'], CSP, `${name}: policy`);
      }
      // Fifty of the longest links at once: each connection's query passes
      // through, and none of it stays.
      const memory = () => Number(/VmRSS:\s+(\d+)/.exec(
        fs.readFileSync(`/proc/${child.pid}/status`, 'utf8'))[1]) / 1024;
      const link = `/?plot=${'1'.repeat(2 * 1024 * 1024 - 7)}`;
      const before = memory();
      const burst = await Promise.all(Array.from({ length: 50 }, () => ask(link)));
      same(burst.filter((r) => r.statusCode !== 200).length, 0, 'long links not answered');
      same((await ask('/')).statusCode, 200, 'the page after the long links');
      const grown = memory() - before;
      figures.push(`server memory after 50 links of 2 MiB: ${grown.toFixed(0)} MB more`);
      check(grown < 100, `the server keeps ${grown.toFixed(0)} MB after 50 links of 2 MiB`);
    } finally {
      child.kill();
      fs.rmSync(top, { recursive: true, force: true });
    }
  }],

  ['a plot file opened through the picker is turned', async () => {
    await open(shareQuery(example('vase'), 5));
    const named = path.join(work, 'bowl.txt');
    fs.writeFileSync(named, example('bowl'));
    await (await page.$('#open-file')).uploadFile(named);
    const expected = native(example('bowl'), 5);
    await page.waitForFunction((counts) => document.getElementById('counts').textContent === counts,
      { timeout: HANG_MS, polling: 20 }, expected.counts);
    same(await plotText(), example('bowl'), 'text');
    const saved = await save('#save-model');
    same(saved.name, 'bowl.t3m', 'file name');
    check(saved.bytes.equals(expected.model), 'model differs from turnel\'s');
  }],

  ['a plot dropped on the page is turned', async () => {
    await open(shareQuery(example('vase'), 4));
    await page.evaluate((plot) => {
      const dropped = new DataTransfer();
      dropped.items.add(new File([plot], 'goblet.txt', { type: 'text/plain' }));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true }));
    }, example('goblet'));
    await page.waitForFunction((counts) => document.getElementById('counts').textContent === counts,
      { timeout: HANG_MS, polling: 20 }, native(example('goblet'), 4).counts);
    same(await plotText(), example('goblet'), 'text');
  }],

  ['markup in a link is a plot like any other: shown as text, run never', async () => {
    const markup = '<img src=x onerror=alert(1)>';
    await open(`?plot=${encodeURIComponent(markup)}`);
    same(await messageShown(), native(markup, 3).message, 'message');
    same(await plotText(), markup, 'text');
    same(await page.$$eval('img', (list) => list.length), 0, 'img elements');
    same(dialogs.length, 0, 'dialogs');
  }],

  ['a plot past the bound is refused with a message, a long link still opens', async () => {
    await open(shareQuery(example('vase'), 3));
    const huge = path.join(work, 'huge.txt');
    fs.writeFileSync(huge, '0,0\n'.repeat(1_250_001));
    await (await page.$('#open-file')).uploadFile(huge);
    await page.waitForFunction(() => /not opened/.test(document.getElementById('notice').textContent),
      { timeout: HANG_MS, polling: 20 });
    same(await plotText(), example('vase'), 'the plot on show');
    // Chromium takes addresses up to 2 MiB: the longest a link can be.
    const long = '1'.repeat(1_900_000);
    const started = Date.now();
    await open(`?plot=${long}`);
    same(await messageShown(), native(long, 3).message, 'message for a 1.9 MB link');
    figures.push(`1.9 MB link: message after ${Date.now() - started} ms`);
  }],

  ['the first view and a full edit cycle of 200 points at /a:10 are timed', async () => {
    await open(shareQuery(example('vase'), 4));
    const first = await page.evaluate(() => performance.getEntriesByName('first-view')[0].startTime);
    figures.push(`first view: ${first.toFixed(0)} ms after navigation`);
    await open(shareQuery(VASE_200, 10));
    // Each edit moves one point, as a drag does; timed from the change of
    // the text to the drawn model.
    const times = await page.evaluate(() => {
      const area = document.getElementById('plot-text');
      const lines = area.value.split('\n');
      const taken = [];
      for (let i = 0; i < 60; ++i) {
        lines[100] = `${1000 + (i % 7)},${i}`;
        area.value = lines.join('\n');
        const start = performance.now();
        area.dispatchEvent(new Event('input'));
        taken.push(performance.now() - start);
      }
      return taken.slice(10);
    });
    same(await text('#counts'), 'vt=4600, cn=26268', 'counts');
    const sorted = [...times].sort((x, y) => x - y);
    const median = sorted[Math.floor(sorted.length / 2)];
    const p90 = sorted[Math.ceil(sorted.length * 0.9) - 1];
    const worst = sorted[sorted.length - 1];
    figures.push(`edit cycle, 200 points at /a:10, ${times.length} runs: ` +
      `median ${median.toFixed(2)} ms, 90th percentile ${p90.toFixed(2)} ms, ` +
      `worst ${worst.toFixed(2)} ms`);
  }],
];

// What the page hands the browser to save, read back where the browser's own
// downloads cannot be: every blob a link is made for.
function keepSaves() {
  window.saves = [];
  const make = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    window.saves.push(blob);
    return make.call(URL, blob);
  };
}

async function lastSave(tab) {
  return Buffer.from(await tab.evaluate(async () =>
    Array.from(new Uint8Array(await window.saves.at(-1).arrayBuffer()))));
}

// The page as a user unpacks it, opened from the disk in both browsers: it
// converts and saves with no request to any server.
cases.push(['the page opened from the disk converts and saves, asking no server', async () => {
  const expected = native(example('goblet'), 4);
  for (const kind of ['chromium', 'firefox']) {
    const other = kind === 'firefox' ? await launchFirefox(path.join(work, 'firefox')) : null;
    const tab = await (other ?? browser).newPage();
    try {
      const asked = [];
      tab.on('request', (request) => {
        if (!/^(file|data|blob|about):/.test(request.url())) asked.push(request.url());
      });
      await tab.evaluateOnNewDocument(keepSaves);
      await tab.goto(`file://${dist}/index.html${shareQuery(example('goblet'), 4)}`);
      await tab.waitForFunction((counts) => document.getElementById('counts').textContent === counts,
        { timeout: HANG_MS, polling: 20 }, expected.counts);
      await tab.click('#save-model');
      check((await lastSave(tab)).equals(expected.model), `${kind}: the saved model differs from turnel's`);
      await tab.click('#save-plot');
      same((await lastSave(tab)).toString('utf8'), example('goblet'), `${kind}: the saved plot`);
      if (kind === 'firefox') {
        // Headless, it has no WebGL: the picture is on show.
        await tab.waitForFunction(() => document.getElementById('view').dataset.drawn,
          { timeout: HANG_MS, polling: 20 });
        same(await tab.$eval('#view', (e) => e.dataset.mode), 'picture', 'firefox: the view\'s mode');
        check(await pictureIsT3ms(tab, expected.model), 'firefox: the picture is not t3m render\'s');
      }
      for (const extension of ['3mf', 'png']) {
        await tab.click(`#export-${extension}`);
        check((await lastSave(tab)).equals(nativeExport(expected.model, 'plot', extension)),
          `${kind}: the ${extension} differs from t3m's`);
      }
      same(asked.join(' '), '', `${kind}: requests`);
    } finally {
      await tab.close();
      if (other) await other.close();
    }
  }
  await page.bringToFront();
}]);

// Waits until the picture has been drawn at least once more than drawn.
async function nextPicture(tab, drawn) {
  await tab.waitForFunction((seen) => Number(document.getElementById('view').dataset.pictures ?? 0) > seen,
    { timeout: HANG_MS, polling: 20 }, drawn);
  // The full-size drawing after a drag comes last.
  await tab.waitForFunction(() => {
    const view = document.getElementById('view');
    return !view.dataset.drawn || view.dataset.drawn.endsWith(view.dataset.angles);
  }, { timeout: HANG_MS, polling: 20 });
}

const picturesShown = (tab) => tab.$eval('#view', (e) => Number(e.dataset.pictures ?? 0));

// Without WebGL, opened from the disk: the page works all the same, and the
// view is t3m's own picture, turned by a drag, drawn again after an edit.
cases.push(['without WebGL the picture stands in, and the page works all the same', async () => {
  const bare = await launchChromium(path.join(work, 'no-webgl'), { extraArgs: ['--disable-3d-apis'] });
  const tab = await bare.newPage();
  try {
    await tab.setViewport({ width: 1280, height: 720 });
    const errors = [];
    tab.on('pageerror', (error) => errors.push(error.message));
    await tab.evaluateOnNewDocument(keepSaves);
    for (const name of EXAMPLES) {
      const expected = native(example(name), 4);
      await tab.goto(`file://${dist}/index.html${shareQuery(example(name), 4)}`);
      await tab.waitForFunction((counts) => document.getElementById('counts').textContent === counts &&
        document.getElementById('view').dataset.drawn, { timeout: HANG_MS, polling: 20 }, expected.counts);
      same(await tab.$eval('#view', (e) => e.dataset.mode), 'picture', `${name}: the view's mode`);
      check((await tab.$eval('#notice', (e) => e.textContent)).includes('no WebGL'), `${name}: no reason given`);
      check(await pictureIsT3ms(tab, expected.model), `${name}: the picture is not t3m render's`);
      await tab.click('#save-model');
      check((await lastSave(tab)).equals(expected.model), `${name}: the saved model differs from turnel's`);
      await tab.click('#export-stl');
      check((await lastSave(tab)).equals(nativeExport(expected.model, 'plot', 'stl')),
        `${name}: the STL differs from t3m's`);
    }
    // A drag turns the camera; the picture comes at full size when it stops.
    const model = native(example('bowl'), 4).model;
    const box = await (await tab.$('#view-picture')).boundingBox();
    let shown = await picturesShown(tab);
    await tab.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await tab.mouse.down();
    for (let i = 1; i <= 8; ++i) await tab.mouse.move(box.x + box.width / 2 + 10 * i, box.y + box.height / 2 + 4 * i);
    await tab.mouse.up();
    await nextPicture(tab, shown);
    check((await tab.$eval('#view', (e) => e.dataset.angles)) !== '35,30', 'the drag turned nothing');
    check(await pictureIsT3ms(tab, model), 'after a drag, the picture is not t3m render\'s');
    // An edit draws a new picture.
    shown = await picturesShown(tab);
    await tab.focus('#profile');
    await tab.keyboard.press('End');
    await tab.keyboard.press('ArrowUp');
    await nextPicture(tab, shown);
    same(errors.join('; '), '', 'uncaught errors');
  } finally {
    await bare.close();
  }
}]);

// STUDIO_CASES=regex runs only the cases whose names match.
const only = new RegExp(process.env.STUDIO_CASES || '');
const chosen = cases.filter(([name]) => only.test(name));
let failures = 0;
for (const [name, run] of chosen) {
  try {
    await run();
    const violations = await page.evaluate(() => window.cspViolations || []);
    check(violations.length === 0, `policy violations: ${violations.join(', ')}`);
    check(pageErrors.length === 0, `page errors: ${pageErrors.join('; ')}`);
    console.log(`ok   ${name}`);
  } catch (error) {
    failures += 1;
    pageErrors.length = 0;
    console.log(`FAIL ${name}\n     ${error.message}`);
  }
}
figures.push(`models compared with turnel's: ${figures.compared || 0}`);
figures.push(`exports compared with t3m's: ${figures.exported || 0}`);
for (const figure of figures) console.log(`  ${figure}`);
await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
console.log(failures === 0 ? `all ${chosen.length} cases pass` : `${failures} of ${chosen.length} cases fail`);
process.exit(failures === 0 ? 0 : 1);
