// Runs the installed turnel-studio as a file manager does, on a plot and on
// a model, and opens what it hands the browser in Chromium and in Firefox,
// from the disk, checking that the page shows that plot or model.
//
// Usage: node scripts/check-launcher.mjs LAUNCHER PLOT MODEL COUNTS
//   COUNTS: "vt=N, cn=N", as turnel printed it for PLOT at /a:3, the
//   accuracy the page turns a plot at, and which wrote MODEL.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, launchFirefox } from '../studio/browsers.mjs';

const [launcher, plot, model, counts] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'check-launcher-'));
let failed = 0;

// BROWSER is a script that notes what it was asked to open.
const noted = path.join(work, 'opened');
const browser = path.join(work, 'browser');
fs.writeFileSync(browser, `#!/bin/sh\nprintf '%s' "$1" >"${noted}"\n`, { mode: 0o755 });
function launch(file) {
  fs.rmSync(noted, { force: true });
  execFileSync(launcher, [file], { env: { ...process.env, BROWSER: browser, TMPDIR: work } });
  return fs.readFileSync(noted, 'utf8');
}

const cases = [
  { what: 'plot', opened: launch(plot), title: path.basename(plot, '.txt'), report: /->/ },
  { what: 'model', opened: launch(model), title: path.basename(model), report: /opened as it is/ },
];
for (const [name, start] of [['chromium', launchChromium], ['firefox', launchFirefox]]) {
  const instance = await start(path.join(work, name));
  try {
    const page = await instance.newPage();
    for (const c of cases) {
      await page.goto(`file://${c.opened}`);
      await page.waitForFunction(() => document.getElementById('counts').textContent !== '' ||
        !document.getElementById('message').hidden, { timeout: 60_000, polling: 50 });
      const seen = await page.evaluate(() => ({
        counts: document.getElementById('counts').textContent,
        title: document.title,
        report: document.getElementById('report').textContent,
      }));
      const good = seen.counts === counts && seen.title.startsWith(c.title) && c.report.test(seen.report);
      console.log(`${good ? 'ok' : 'FAILED'}: ${name}, ${c.what}: ${seen.counts} "${seen.title}" ${seen.report}`);
      if (!good) failed += 1;
    }
  } finally {
    await instance.close();
  }
}
fs.rmSync(work, { recursive: true, force: true });
console.log(`launcher: ${4 - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
