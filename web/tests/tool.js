// Drives the built site in headless Chromium as a user without a mouse would, and on a phone's
// screen: a keyboard-only conversion, axe-core's WCAG 2.1 A and AA rules, 390 px with no
// sideways scrolling, the permalink and the kept settings, a reload with no network, file://.
// Usage: node tool.js SITE NATIVE_CLI [SCREENSHOT_FOLDER]
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {chromium} = require('playwright-core');
const {Serve} = require('./serve.js');

const [site, native, shots] = process.argv.slice(2).map((a) => path.resolve(a));
const DejaVu = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
const Axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const AxeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];


let failures = 0;
function Check(ok, what) {
  if (!ok) {
    failures += 1;
    console.error('web tool: FAILED: ' + what);
  }
}

async function Shot(page, name) {
  if (shots) await page.screenshot({path: path.join(shots, name), fullPage: true});
}

// A new page whose errors, dialogs and trusted pointer events are counted.
async function Open(browser, url, options) {
  const context = await browser.newContext(Object.assign({acceptDownloads: true, viewport: {width: 1280, height: 1000}}, options));
  const page = await context.newPage();
  page.problems = [];
  // Listening from the start: file choosers are caught before the page can open one.
  page.choosers = [];
  page.on('filechooser', (chooser) => page.choosers.push(chooser));
  page.on('pageerror', (error) => page.problems.push('page error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push('console: ' + message.text());
  });
  await page.addInitScript(() => {
    window.pointerEvents = 0;
    for (const type of ['mousedown', 'mouseup', 'mousemove', 'pointerdown', 'pointerup', 'dblclick'])
      window.addEventListener(type, (event) => {
        if (event.isTrusted) window.pointerEvents += 1;
      }, true);
  });
  if (url) {
    await page.goto(url);
    await page.waitForSelector('#option-size');
  }
  return page;
}

// Presses Tab until the element is focused; false when it is not reached in 80 steps.
async function TabTo(page, selector) {
  for (let i = 0; i < 80; ++i) {
    if (await page.evaluate((s) => document.activeElement && document.activeElement.matches(s), selector)) return true;
    await page.keyboard.press('Tab');
  }
  return false;
}

async function AxeViolations(page) {
  await page.addScriptTag({content: Axe});
  const result = await page.evaluate((tags) => window.axe.run(document, {runOnly: {type: 'tag', values: tags}}), AxeTags);
  return result.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', '));
}

async function OpenFont(page) {
  await page.setInputFiles('#open-fonts', DejaVu);
  await page.waitForFunction(() => document.getElementById('grid-font').textContent.startsWith('Font:'));
}

async function Generate(page) {
  await page.click('#generate');
  await page.waitForSelector('#downloads a', {timeout: 60000});
}

async function KeyboardRun(browser, url, temp) {
  const page = await Open(browser, url);
  // Open a font with the keyboard: the button opens the file chooser.
  Check(await TabTo(page, '#open-fonts-button'), 'Tab reaches the font button');
  Check(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle !== 'none'),
    'a focused button shows its focus');
  await page.keyboard.press('Enter');
  for (let i = 0; i < 100 && !page.choosers.length; ++i) await page.waitForTimeout(50);
  Check(page.choosers.length === 1, 'Enter on the font button opens the file chooser');
  await page.choosers[0].setFiles(DejaVu);
  await page.waitForFunction(() => document.getElementById('grid-font').textContent.startsWith('Font:'));

  // Choose 0x30..0x39 on the grid.
  Check(await TabTo(page, '#grid'), 'Tab reaches the grid');
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowDown');
  for (let i = 0; i < 9; ++i) await page.keyboard.press('Shift+ArrowRight');
  Check(await page.inputValue('#option-range') === '0x30-0x39', 'Shift+arrows choose 0x30-0x39: ' + await page.inputValue('#option-range'));
  Check(await page.$$eval('#grid [aria-selected=true]', (cells) => cells.length) === 10, 'ten cells selected');

  // Draw 0x39 by hand: two pixels set, one more set and undone, then redone and undone again.
  await page.waitForFunction(() => !document.querySelector('#grid-font').textContent.includes('raskelt-cli'));
  await page.keyboard.press('Enter');
  await page.waitForSelector('#editor[open]');
  const before = await page.$eval('#editor-status', (s) => s.textContent);
  await page.keyboard.press('Space');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Space');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Space');
  await page.keyboard.press('Control+z');
  await page.keyboard.press('Control+y');
  await page.keyboard.press('Control+z');
  await page.waitForFunction(() => document.getElementById('editor-redo').disabled === false);
  Check(/^Pixel 2, 0: blank$/.test(await page.textContent('#editor-status')), 'undo: ' + before + ' -> ' + await page.textContent('#editor-status'));
  await Shot(page, 'web-editor.png');
  Check(await TabTo(page, '#editor-save'), 'Tab reaches Use this glyph');
  await page.keyboard.press('Enter');
  const edit = await page.inputValue('#option-glyphs');
  Check(/^0x39=##\.[#.]*(\/[#.]+)+$/.test(edit), 'the edit of 0x39: ' + edit);
  await page.waitForFunction(() => document.getElementById('cell-57').classList.contains('edited'));

  // Generate and download.
  Check(await TabTo(page, '#generate'), 'Tab reaches Generate');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#downloads a[download="font.c"]', {timeout: 60000});
  Check(await TabTo(page, '#downloads a[download="font.c"]'), 'Tab reaches the download');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  const table = fs.readFileSync(await download.path());
  const work = path.join(temp, 'keyboard');
  fs.mkdirSync(work, {recursive: true});
  fs.copyFileSync(DejaVu, path.join(work, 'DejaVuSans.ttf'));
  execFileSync(native, ['--font-file', 'DejaVuSans.ttf', '-r', '0x30-0x39', '--glyphs', edit.replace(/\n/g, ' '),
    '-o', 'font.c'], {cwd: work, stdio: 'ignore'});
  Check(table.equals(fs.readFileSync(path.join(work, 'font.c'))), 'the keyboard\'s table equals raskelt-cli\'s');
  const command = await page.textContent('#command');
  Check(command === `raskelt-cli --font-file DejaVuSans.ttf --range 0x30-0x39 --output font.c --glyphs '${edit.replace(/\n/g, ' ')}'`,
    'the command line: ' + command);
  Check((await page.textContent('#table-text')).startsWith('/*** BeginHeader font */'), 'the table\'s text is shown');
  Check(await page.evaluate(() => window.pointerEvents) === 0, 'no pointer event on the way');
  await Shot(page, 'web-keyboard.png');
  return page;
}

// The permalink reopens the settings, and names the fonts they expect; storage keeps them.
async function Permalink(browser, page, url) {
  await page.selectOption('#option-mode', 'portrait');
  await page.selectOption('#option-charset', 'greek');
  await page.fill('#option-map', '0x80=U+2192');
  await page.check('#option-bold');
  await page.waitForFunction(() => location.hash.includes('bold=true') && location.hash.includes('map='));
  const link = await page.evaluate(() => location.href);
  Check(!/glyphs/.test(link), 'the permalink holds no glyph edits: ' + link);
  const other = await Open(browser, link);
  for (const [id, value] of [['#option-mode', 'portrait'], ['#option-charset', 'greek'], ['#option-range', '0x30-0x39'],
    ['#option-map', '0x80=U+2192'], ['#option-font-file', 'DejaVuSans.ttf']])
    Check(await other.inputValue(id) === value, 'the permalink gives ' + id + ' ' + value);
  Check(await other.isChecked('#option-bold'), 'the permalink gives bold');
  Check((await other.textContent('#project-needs')).endsWith('DejaVuSans.ttf'), 'the permalink asks for its font');
  const command = await other.textContent('#command');
  Check(command === await page.textContent('#command').then((c) => c.replace(/ --glyphs .*$/, '')),
    'the same command line: ' + command);
  await other.context().close();

  // Reopened without the fragment, the stored settings come back; Reset takes them away.
  await page.goto(url);
  await page.waitForSelector('#option-size');
  Check(await page.inputValue('#option-charset') === 'greek', 'the stored settings come back');
  await page.click('#reset');
  Check(await page.inputValue('#option-charset') === '' && await page.inputValue('#option-range') === '',
    'Reset gives the defaults');
  Check(!await page.evaluate(() => localStorage.getItem('raskelt-settings')), 'Reset empties the stored settings');
}

async function Accessibility(browser, url) {
  const page = await Open(browser, url, {bypassCSP: true});
  await OpenFont(page);
  await page.fill('#option-sample', 'Hello');
  await Generate(page);
  await page.waitForSelector('#hintings img');
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({colorScheme: scheme});
    for (const violation of await AxeViolations(page)) Check(false, 'axe (' + scheme + '): ' + violation);
  }
  Check(!await page.isHidden('#sample-image'), 'the sample picture is shown without a picture file name');
  await page.focus('#grid');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#editor[open]');
  for (const violation of await AxeViolations(page)) Check(false, 'axe (editor): ' + violation);
  await page.keyboard.press('Escape');
  await page.click('#pick-character');
  await page.fill('#picker-search', 'rightwards arrow');
  await page.waitForSelector('#found-8594');
  Check((await page.textContent('#found-8594')).includes('U+2192 RIGHTWARDS ARROW'), 'the picker finds by name');
  await page.fill('#picker-search', 'U+2192');
  await page.waitForFunction(() => document.querySelectorAll('#picker-results li').length === 1);
  for (const violation of await AxeViolations(page)) Check(false, 'axe (picker): ' + violation);
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  Check((await page.inputValue('#option-map')) === '0x80=U+2192', 'the picker adds the map entry: ' + await page.inputValue('#option-map'));
  await Shot(page, 'web-dark.png');
  await page.context().close();
}

async function Screens(browser, url) {
  for (const width of [390, 1920]) {
    const page = await Open(browser, url, {viewport: {width, height: 900}});
    await OpenFont(page);
    await Generate(page);
    const wide = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    Check(wide <= 0, `at ${width} px the page scrolls ${wide} px sideways`);
    await Shot(page, `web-${width}.png`);
    await page.context().close();
  }
}

async function Offline(browser, url) {
  const page = await Open(browser, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForSelector('#option-size');
  Check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'a service worker keeps the page');
  await page.context().setOffline(true);
  await page.reload();
  await page.waitForSelector('#option-size', {timeout: 15000});
  await OpenFont(page);
  await Generate(page);
  Check((await page.textContent('#report')).includes('wrote font.c'), 'converts after a reload with no network');
  await page.context().close();

  const file = await Open(browser, null);
  await file.goto('file://' + path.join(site, 'index.html'));
  Check(await file.isVisible('#served-note'), 'opened as a file, the page says it must be served');
  await file.context().close();
}

async function Main() {
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'raskelt-tool-'));
  const server = await Serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium-headless-shell',
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []});
  const pages = [];
  const page = await KeyboardRun(browser, url, temp);
  pages.push(page);
  await Permalink(browser, page, url);
  await Accessibility(browser, url);
  await Screens(browser, url);
  await Offline(browser, url);
  for (const p of pages) for (const problem of p.problems) Check(false, problem);
  await browser.close();
  server.close();
  fs.rmSync(temp, {recursive: true, force: true});
  if (failures) {
    console.error(`web tool: ${failures} checks failed`);
    process.exit(1);
  }
  console.log('web tool: keyboard only, axe-core without violations, 390 and 1920 px, permalink, offline');
}

Main().catch((error) => {
  console.error('web tool: ' + (error && error.stack ? error.stack : error));
  process.exit(1);
});
