// The studio's speed, in a real browser: a keystroke in a plot of 5,000,000
// characters, opening that plot, opening a 1.9 MB link, the edit cycle of a
// 200-point profile at /a:10, and that of a vessel of as many points drawn
// with handles. Prints medians and 90th percentiles; asserts
// nothing, as a busy machine may take its time.
//
// Usage: node studio/bench.mjs BUILD/studio
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium } from './browsers.mjs';
import { shareQuery } from './src/plot_doc.js';
import { startServer } from './server.js';

const folder = path.resolve(process.argv[2] ?? 'build/studio');
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'studio-bench-'));
// 1,250,000 lines of "1,1": just under the page's bound of 5,000,000 bytes.
const big = path.join(work, 'big.txt');
fs.writeFileSync(big, '1,1\n'.repeat(1_249_999));
// The tests' 200-point zigzag, thousands of large triangles at /a:10.
const ZIGZAG = Array.from({ length: 200 }, (_, i) =>
  `${(i * 977) % 2501},${(i * 1231) % 5001 - 2500}`).join('\n') + '\n';
const VASE_200 = Array.from({ length: 200 }, (_, i) =>
  `${i === 0 ? 0 : Math.round(60 + 25 * Math.sin(i / 15))},${2 * i}`).join('\n') + '\n';
// 50 handles of a wavy vase, smoothed to 99 points, and a 3 mm wall: a
// vessel of 195 points, its inner line simplified to fit.
const WAVY_HANDLES = ['0,0', '60,0,c', ...Array.from({ length: 50 }, (_, i) =>
  `${Math.round(60 + 20 * Math.sin((10 * (i + 1)) / 8))},${10 * (i + 1)}`)];

const server = await startServer(folder, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(path.join(work, 'profile'), { protocolTimeout: 600000 });
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 800 });

function summary(name, times) {
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const p90 = sorted[Math.ceil(sorted.length * 0.9) - 1];
  console.log(`${name.padEnd(52)} median ${median.toFixed(1).padStart(8)} ms   ` +
    `90th percentile ${p90.toFixed(1).padStart(8)} ms   (${times.length} runs)`);
}

// Waits until turnel has run on the plot on show: its message or its model.
const ran = () => page.waitForFunction(() => performance.getEntriesByName('ran').length > 0,
  { timeout: 600000, polling: 10 });

async function openBig() {
  await page.goto(base);
  await ran();
  await page.evaluate(() => performance.clearMarks());
  const started = await page.evaluate(() => performance.now());
  await (await page.$('#open-file')).uploadFile(big);
  await page.waitForFunction(() => !document.getElementById('message').hidden &&
    performance.getEntriesByName('ran').length > 0, { timeout: 600000, polling: 10 });
  return page.evaluate((t) => performance.getEntriesByName('ran').at(-1).startTime - t, started);
}

const opening = [];
for (let i = 0; i < ROUNDS; ++i) opening.push(await openBig());
summary('open a 5,000,000-character plot: message shown', opening);

// Each keystroke types one character into line 0 and takes it back; timed
// from the key to the frame that shows it.
const keys = await page.evaluate(async (count) => {
  const area = document.getElementById('plot-text');
  area.focus();
  const times = [];
  for (let i = 0; i < count; ++i) {
    area.setSelectionRange(1, 1);
    const start = performance.now();
    document.execCommand(i % 2 === 0 ? 'insertText' : 'delete', false, i % 2 === 0 ? '2' : undefined);
    if (i % 2 === 1) area.setSelectionRange(1, 1);
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    times.push(performance.now() - start);
  }
  return times;
}, 4 * ROUNDS);
summary('keystroke in a 5,000,000-character plot', keys);

const linking = [];
for (let i = 0; i < ROUNDS; ++i) {
  await page.goto('about:blank');
  await page.goto(`${base}?plot=${'1'.repeat(1_900_000)}`);
  await ran();
  linking.push(await page.evaluate(() => performance.getEntriesByName('ran')[0].startTime));
}
summary('open a 1.9 MB link: message shown', linking);

// Each edit rewrites one line of the text, as a drag does, after ten to warm
// up; timed from the change of the text to the drawn model. In text, I7
// stands for the edit's number modulo 7, I for the number. Gives the times
// and the number of points turnel turned.
// Each in a page of its own, so that the megabytes of the plots above are
// not still being collected while it runs.
async function editCycles(query, line, text) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1280, height: 800 });
  await tab.goto(base + query);
  await tab.waitForFunction(() => performance.getEntriesByName('ran').length > 0,
    { timeout: 600000, polling: 10 });
  const result = await tab.evaluate((count, row, made) => {
    const area = document.getElementById('plot-text');
    const lines = area.value.split('\n');
    const taken = [];
    for (let i = 0; i < count + 10; ++i) {
      lines[row] = made.replace(/I7/g, String(i % 7)).replace(/I/g, String(i));
      area.value = lines.join('\n');
      const start = performance.now();
      area.dispatchEvent(new Event('input'));
      taken.push(performance.now() - start);
    }
    return { taken: taken.slice(10), points: document.getElementById('profile').dataset.points.split(' ').length };
  }, 20 * ROUNDS, line, text);
  await tab.close();
  return result;
}

await page.goto('about:blank');
const cycles = await editCycles(shareQuery(Buffer.from(VASE_200), 10), 100, '100I7,I');
summary('edit cycle, 200 points at /a:10', cycles.taken);
// A handle moved: t3m smooth, t3m vessel, turnel, the capacity and the view.
const vessel = await editCycles(`?a=10&h=${WAVY_HANDLES.join('+')}&w=3&f=3`, 25, '7I7,240');
summary(`edit cycle, a ${vessel.points}-point vessel from handles at /a:10`, vessel.taken);

// The picture of the zigzag, as the view's picture draws it: at 800 x 600,
// and at half that each way while the pointer drags.
await page.goto(`${base}${shareQuery(Buffer.from(ZIGZAG), 10)}`);
await ran();
await page.waitForFunction(() => document.getElementById('view').dataset.drawn, { timeout: 600000 });
const pictures = await page.evaluate(async (count) => {
  const view = document.getElementById('view');
  view.style.flex = 'none';
  view.style.width = '800px';
  view.style.height = '600px';
  await new Promise((resolve) => setTimeout(resolve, 500));
  const canvas = document.getElementById('view-picture');
  const box = canvas.getBoundingClientRect();
  const times = { full: [], half: [] };
  const drawn = () => new Promise((resolve) => view.addEventListener('picturedrawn',
    (e) => resolve(e.detail), { once: true }));
  const at = (dx) => ({ clientX: box.left + 400 + dx, clientY: box.top + 300, pointerId: 1,
    button: 0, bubbles: true });
  for (let i = 0; i < count; ++i) {
    canvas.dispatchEvent(new PointerEvent('pointerdown', at(0)));
    let start = performance.now();
    const half = drawn();
    canvas.dispatchEvent(new PointerEvent('pointermove', at(8 + 2 * i)));
    await half;
    times.half.push(performance.now() - start);
    start = performance.now();
    const full = drawn();
    canvas.dispatchEvent(new PointerEvent('pointerup', at(8 + 2 * i)));
    const detail = await full;
    times.full.push(performance.now() - start);
    times.size = `${detail.width}x${detail.height}`;
  }
  return times;
}, 4 * ROUNDS);
summary(`picture of the zigzag at /a:10, ${pictures.size}`, pictures.full);
summary('the same while dragging, at half the size', pictures.half);

await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
