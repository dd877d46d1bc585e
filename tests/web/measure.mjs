// Measures the web build in the test browser (not a test: it prints figures, and writes them as
// JSON with --json FILE): page load to the main menu, a match's steady frame rate at 1280x720 and at
// a phone's 915x412 CSS pixels with a device pixel ratio of 2.6, the compressed download and memory.
// usage: node measure.mjs [--json FILE] [--seconds N] [--pixels N]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { DESKTOP, Game, PHONE, buildDir, sleep, startBrowser, startServer } from './lib/harness.mjs';

const argv = process.argv.slice(2);
const opt = (name, dflt) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : dflt; };
const seconds = Number(opt('--seconds', '20'));
// The canvas's pixel budget, to compare others with the page's own (about a million).
const query = opt('--pixels') ? `?pixels=${Number(opt('--pixels'))}` : '';
const out = { when: new Date().toISOString(), chromium: '', sizes: {}, load: {}, fps: {}, memory: {} };

function downloadSizes() {
  let raw = 0, gz = 0;
  for (const f of fs.readdirSync(buildDir)) {
    if (!/\.(html|js|wasm|data)$/.test(f)) continue;
    const data = fs.readFileSync(path.join(buildDir, f));
    const z = zlib.gzipSync(data, { level: 9 }).length;
    out.sizes[f] = { bytes: data.length, gzip: z };
    raw += data.length;
    gz += z;
  }
  out.sizes.total = { bytes: raw, gzip: gz };
}

// Navigation start to the first frame in which `objectPath` can be touched, in the page's clock.
async function loadTime(game, objectPath) {
  await game.waitReachable(objectPath, 60);
  return game.page.evaluate(() => performance.now());
}

async function heapOf(game) {
  const p = await game.probe('');
  return { wasmMemoryMB: await game.page.evaluate(() => Math.round(wasmMemory.buffer.byteLength / 1048576)),
    heapUsedMB: Math.round(p.heapUsedBytes / 1048576), heapMB: Math.round(p.heapBytes / 1048576) };
}

async function rssOf(browser) {
  const cdp = await browser.target().createCDPSession();
  const info = await cdp.send('SystemInfo.getProcessInfo');
  let renderer = 0, gpu = 0;
  for (const p of info.processInfo) {
    let kb = 0;
    try { kb = Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${p.id}/status`, 'utf8'))[1]); } catch { /* gone */ }
    if (p.type === 'renderer') renderer = Math.max(renderer, kb);
    if (p.type === 'GPU') gpu += kb;
  }
  return { rendererMB: Math.round(renderer / 1024), gpuProcessMB: Math.round(gpu / 1024) };
}

const server = await startServer();
const chrome = await startBrowser();
try {
  out.chromium = await chrome.browser.version();
  downloadSizes();
  // A first start: the region map. Then a returning player's start: the main menu.
  let game = await Game.open(chrome.browser, server.url + query, PHONE);
  out.load.firstStartToRegionMapMs = Math.round(await loadTime(game, 'RegionTeamSelectionMenu(Clone)/ContinentParent/Europe'));
  await game.tap('RegionTeamSelectionMenu(Clone)/BackButton');
  await game.waitExists('BuildTeamMenu(Clone)', true, 10);
  await game.tap('BuildTeamMenu(Clone)/TapArea');
  await game.tap('BuildTeamMenu(Clone)/TapArea');
  await game.tap('BuildTeamMenu(Clone)/BuildButton');
  await game.waitExists('BuildTeamMenu(Clone)/bg', true, 60);
  await game.tap('BuildTeamMenu(Clone)/TapArea');
  await game.tap('TutorGuide(Clone)/btnSkip', 20);
  await sleep(1500);
  const loads = [], firstFrames = [];
  for (let i = 0; i < 3; i++) {
    await game.page.reload({ waitUntil: 'load' });
    loads.push(Math.round(await loadTime(game, 'MainMenu(Clone)/MainButtons/Quick Mode')));
    firstFrames.push(Math.round((await game.stats()).started));
  }
  // The first frame is the loading scene; its ad layer hands over to the menus about 3.5 s later.
  out.load.reloadToFirstFrameMs = firstFrames;
  out.load.reloadToMainMenuMs = loads;
  out.memory.mainMenu = { ...(await heapOf(game)), ...(await rssOf(chrome.browser)) };
  // The steady rate of a match at each size, from its 10th second on.
  const sizes = [['phone_915x412_dpr2.6', PHONE], ['desktop_1280x720', DESKTOP]];
  for (const [name, vp] of sizes) {
    // A match in motion: the autopilot steers the player's side as in the game's --demo.
    await game.page.setViewport(vp);
    await game.page.goto(server.url + (query ? query + '&' : '?') + 'demo=1', { waitUntil: 'load' });
    await game.waitReachable('MatchHud(Clone)/MobileJoystick', 60);
    await sleep(10000);
    const f = await game.fps(seconds);
    const canvas = await game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const r1 = (x) => Math.round(x * 10) / 10;
    out.fps[name] = { fps: r1(f.fps), stepMs: r1(f.stepMs), drawCallsMs: r1(f.drawMs), seconds, canvas: canvas.join('x') };
    out.memory[name] = { ...(await heapOf(game)), ...(await rssOf(chrome.browser)) };
    if (name.startsWith('phone')) await game.screenshot('measure_match_phone.png');
  }
} finally {
  await chrome.close();
  server.stop();
}
console.log(JSON.stringify(out, null, 2));
const json = opt('--json');
if (json) fs.writeFileSync(json, JSON.stringify(out, null, 2) + '\n');
