// Drives headless Firefox ESR for the page's tests, through puppeteer-core
// over WebDriver BiDi: one JSON array a line on stdin, [number, operation,
// ...arguments], answered by one on stdout, [number, failure or null,
// value].
//
// usage: node driver.js RATIO WIDTH HEIGHT
//
// The page is in a tab of its own: in the first tab of headless Firefox,
// Space and Return on a focused button never click it.

const readline = require('readline');
const puppeteer = require('puppeteer-core');

const [ratio, width, height] = process.argv.slice(2).map(Number);
const keyNames = {Tab: 'Tab', Space: ' ', Return: 'Enter', Escape: 'Escape'};

let browser = null;
let page = null;
const errors = []; // the page's console errors and uncaught exceptions

const operations = {
  async ready() {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      args: ['--width=' + width, '--height=' + height],
    });
    page = await browser.newPage();
    await page.setViewport({width: width, height: height, deviceScaleFactor: ratio});
    page.on('console', message => {
      if (message.type() === 'error')
        errors.push(message.text());
    });
    page.on('pageerror', error => errors.push(String(error)));
  },
  async errors() {
    return errors;
  },
  async get(address) {
    await page.goto(address, {waitUntil: 'load'});
  },
  // The script is a function body, as Selenium's are, with its arguments.
  async js(script, args) {
    const value = await page.evaluate((body, given) => new Function(body).apply(null, given),
                                      script, args);
    return value === undefined ? null : value;
  },
  async screenshot() {
    return await page.screenshot({encoding: 'base64'});
  },
  // Presses in a row as one action, which Firefox counts as a double click.
  async press(x, y, button, times) {
    await page.mouse.click(x, y, {button: button, count: times});
  },
  async keys(names) {
    for (const name of names) {
      const shifted = name.startsWith('Shift+');
      const key = keyNames[shifted ? name.slice('Shift+'.length) : name];
      if (shifted)
        await page.keyboard.down('Shift');
      await page.keyboard.press(key);
      if (shifted)
        await page.keyboard.up('Shift');
    }
  },
  async url() {
    return page.url();
  },
  async viewport(newWidth, newHeight) {
    await page.setViewport({width: newWidth, height: newHeight, deviceScaleFactor: ratio});
  },
  // A new device ratio for the same viewport, as another screen gives it.
  async ratio(newRatio) {
    const viewport = page.viewport();
    await page.setViewport({...viewport, deviceScaleFactor: newRatio});
  },
  async quit() {
    if (browser)
      await browser.close();
    browser = null;
  },
};

const lines = readline.createInterface({input: process.stdin});
let queue = Promise.resolve();
lines.on('line', line => {
  queue = queue.then(async () => {
    const [number, operation, ...args] = JSON.parse(line);
    let answer;
    try {
      answer = [number, null, await operations[operation](...args)];
    } catch (error) {
      answer = [number, String(error && error.stack || error), null];
    }
    if (answer[2] === undefined)
      answer[2] = null;
    process.stdout.write(JSON.stringify(answer) + '\n');
  });
});
lines.on('close', () => queue.then(() => operations.quit()).then(() => process.exit(0)));
