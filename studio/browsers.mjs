// Debian's browsers, headless, as the studio's tests, its benchmark and its
// picture use them: no network of their own, and for Chromium no sandbox (the
// checks run as root) and software WebGL.
import puppeteer from 'puppeteer-core';

// options.extraArgs: more switches, as --disable-3d-apis for a browser
// without WebGL.
export function launchChromium(userDataDir, { extraArgs = [], ...options } = {}) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--enable-unsafe-swiftshader', ...extraArgs],
    ...options,
  });
}

export function launchFirefox(userDataDir, options = {}) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    userDataDir,
    extraPrefsFirefox: {
      'network.captive-portal-service.enabled': false,
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.enabled': false,
    },
    ...options,
  });
}
