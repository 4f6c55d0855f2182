// The README's pictures of the studio, taken by the headless browser the
// tests use: the goblet at the finest sweep, and a cup drawn with handles,
// a 3 mm wall and a fill line.
//
// Usage: node studio/screenshot.mjs BUILD/studio OUT.png VESSEL_OUT.png
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium } from './browsers.mjs';
import { shareQuery } from './src/plot_doc.js';
import { startServer } from './server.js';

const [folder, out, vesselOut] = process.argv.slice(2);
const goblet = fs.readFileSync(new URL('../examples/goblet.txt', import.meta.url), 'utf8');
const tulip = fs.readFileSync(new URL('../t3m/testdata/tulip_handles.txt', import.meta.url), 'utf8');
const shots = [
  [out, shareQuery(Buffer.from(goblet), 10)],
  [vesselOut, `?a=10&h=${tulip.trim().split('\n').join('+')}&w=3&f=4&fill=100`],
];
const server = await startServer(folder, 0);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'studio-shot-'));
const browser = await launchChromium(profile);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  for (const [file, query] of shots) {
    await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
    await page.waitForFunction(() => document.getElementById('counts').textContent !== '',
      { polling: 20 });
    // A still picture: the model at rest.
    if (await page.$eval('#turn', (e) => e.checked)) await page.click('#turn');
    await page.screenshot({ path: file });
    console.log(file);
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
