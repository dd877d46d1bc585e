// The web build played as a phone player plays it: a fresh browser profile, the first start by
// touch through the region map to the main menu, a quick match played by touch (the stick and a
// button at once) to its result screen, then a reload that finds the coins and the team kept, and
// a second tab that is told the game is already open.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Game, PHONE, sleep, startBrowser, startServer } from './lib/harness.mjs';

let server, chrome, game;
const kept = {};

before(async () => {
  server = await startServer();
  chrome = await startBrowser();
});
after(async () => {
  if (chrome) await chrome.close();
  if (server) server.stop();
});

const audioState = () => game.page.evaluate(() => {
  const sdl = window.Module && Module.SDL2;
  return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
});

test('first start by touch: region map, team, welcome and tutorial skip to the main menu', async () => {
  const fetched = [];
  game = await Game.open(chrome.browser, server.url, PHONE, (page) =>
    page.on('requestfinished', (r) => fetched.push([new URL(r.url()).pathname, r.response() && r.response().status()])));
  await game.waitReachable('RegionTeamSelectionMenu(Clone)/ContinentParent/Europe', 30);
  // The loading scene read the ad configuration over the browser's fetch.
  assert.deepEqual(fetched.filter(([p]) => p === '/ads-config.json'), [['/ads-config.json', 200]]);
  assert.ok(game.log.some((l) => l.includes('fetching the ad configuration from ' + server.url + 'ads-config.json')));
  // A phone's browser holds sound back until the first touch; headless Chromium does not, so the
  // test holds it as a phone would and sees the first touch start it.
  await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await audioState(), 'suspended');
  await game.tap('RegionTeamSelectionMenu(Clone)/ContinentParent/Europe');
  await game.waitFor('sound after the first touch', async () => (await audioState()) === 'running', 5);
  await game.tap('RegionTeamSelectionMenu(Clone)/CountryList/3');
  // The team manager's welcome, then building the team.
  await game.waitExists('BuildTeamMenu(Clone)', true, 10);
  await game.tap('BuildTeamMenu(Clone)/TapArea');
  await game.tap('BuildTeamMenu(Clone)/TapArea');
  await game.tap('BuildTeamMenu(Clone)/BuildButton');
  await game.waitExists('BuildTeamMenu(Clone)/bg', true, 60);
  await game.tap('BuildTeamMenu(Clone)/TapArea');
  await game.waitExists('MainMenu(Clone)', true, 10);
  await game.tap('TutorGuide(Clone)/btnSkip', 10);
  await game.waitExists('TutorGuide(Clone)', false, 10);
  const flag = await game.probe('HeaderMenu(Clone)/Bar/TeamFlag');
  assert.equal(flag.sprite, 'Russia', 'Europe\'s third team flies on the header');
  const coins = await game.probe('HeaderMenu(Clone)/Bar/CoinsLabel');
  assert.match(coins.text, /^\d+$/);
  kept.coinsBefore = Number(coins.text);
  await game.screenshot('main_menu_phone.png');
});

test('a quick match played by touch to its result screen', async () => {
  assert.ok(game, 'the first start ran');
  await game.tap('MainMenu(Clone)/MainButtons/Quick Mode');
  await game.waitExists('VersusMenu(Clone)', true, 10);
  // The shortest match.
  for (let i = 0; i < 4; i++) await game.tap('VersusMenu(Clone)/Length/LeftArrow');
  assert.equal((await game.probe('VersusMenu(Clone)/Length/time/Label')).text, '1');
  await game.tap('VersusMenu(Clone)/StartMatchButton');
  await game.waitExists('MatchHud(Clone)', true, 30);
  const stick = await game.waitReachable('MatchHud(Clone)/MobileJoystick', 30);
  let shot = false, multi = 0, summaries = 0, rated = 0, score = '', thumbMoved = 0;
  const started = Date.now();
  // The left thumb on the stick, the right one on the action buttons, until the line-up opens.
  for (let step = 0; Date.now() - started < 15 * 60 * 1000; step++) {
    const lineUp = await game.probe('PlayerLineUpMenu(Clone)');
    if (lineUp && lineUp.found && lineUp.active) break;
    // The first basket asks for a rating and holds the match still until it is answered.
    const later = await game.probe('NativeAndroidRateDialogMenu(Clone)/Body/InitialPanel/LaterButton');
    if (later && later.reachable) {
      await game.tap('NativeAndroidRateDialogMenu(Clone)/Body/InitialPanel/LaterButton');
      rated++;
      continue;
    }
    const summary = await game.probe('SummaryMenu(Clone)/Background/Content/ContinueButton');
    if (summary && summary.reachable) {
      await game.tap('SummaryMenu(Clone)/Background/Content/ContinueButton');
      summaries++;
      continue;
    }
    const hud = await game.probe('MatchHud(Clone)/MobileJoystick');
    if (!hud || !hud.reachable) { await sleep(300); continue; }
    score = (await game.probe('Score')).text || score;
    const angle = step * 0.9;
    const thumb = { id: 100, x: stick.x + Math.cos(angle) * 40, y: stick.y + Math.sin(angle) * 40 };
    await game.touches('touchStart', [{ id: 100, x: stick.x, y: stick.y }]);
    await game.touches('touchMove', [thumb]);
    await sleep(50);
    const knob = await game.probe('MatchHud(Clone)/MobileJoystick/Thumb');
    if (knob && typeof knob.x === 'number') thumbMoved = Math.max(thumbMoved, Math.hypot(knob.x - stick.x, knob.y - stick.y));
    let button = null;
    for (const name of ['PassButton', 'ShootButton', 'BlockButton']) {
      const b = await game.probe('MatchHud(Clone)/' + name);
      if (b && b.reachable) { button = b; break; }
    }
    if (button) {
      // Both thumbs down at once.
      await game.touches('touchMove', [thumb, { id: 101, x: button.x, y: button.y }]);
      multi++;
      await sleep(350);
      await game.touches('touchMove', [thumb]);
    } else {
      await sleep(350);
    }
    await game.touches('touchEnd', []);
    if (!shot && Date.now() - started > 20000) {
      await game.screenshot('match_phone.png');
      shot = true;
    }
  }
  await game.waitExists('PlayerLineUpMenu(Clone)', true, 5);
  assert.ok(thumbMoved > 10, `the stick's knob followed the thumb (${thumbMoved.toFixed(1)} px)`);
  assert.ok(multi > 10, `the stick and a button were touched together (${multi} times)`);
  assert.ok(summaries >= 1, 'the round summaries were continued by touch');
  assert.match(score, /^\d+ - \d+$/, 'the HUD showed the score');
  await game.tap('PlayerLineUpMenu(Clone)/BackButton');
  await game.waitExists('MatchEndMenu_Quick(Clone)', true, 10);
  await game.screenshot('result_phone.png');
  await game.tap('MatchEndMenu_Quick(Clone)/Panel/PlayButton');
  await game.waitExists('MainMenu(Clone)', true, 20);
  const coins = await game.probe('HeaderMenu(Clone)/Bar/CoinsLabel');
  kept.coinsAfter = Number(coins.text);
  assert.ok(kept.coinsAfter >= kept.coinsBefore, `a quick match never costs coins (${kept.coinsBefore} -> ${kept.coinsAfter})`);
});

test('a reload keeps the coins and the team', async () => {
  assert.ok(kept.coinsAfter !== undefined, 'the match ran');
  // The saves reach the browser's storage a moment after each commit.
  await sleep(1500);
  await game.page.reload({ waitUntil: 'load' });
  await game.waitReachable('MainMenu(Clone)/MainButtons/Quick Mode', 30);
  assert.equal((await game.probe('RegionTeamSelectionMenu(Clone)')).found, false, 'no first start again');
  assert.equal(Number((await game.probe('HeaderMenu(Clone)/Bar/CoinsLabel')).text), kept.coinsAfter);
  assert.equal((await game.probe('HeaderMenu(Clone)/Bar/TeamFlag')).sprite, 'Russia');
  // The data folder lives in the browser's storage: the preference store and the analytics sink.
  const files = await game.page.evaluate(() => Module.FS.readdir('/home/web_user/.local/share/courtvale'));
  assert.ok(files.includes('prefs.db'), files.join(' '));
  const events = await game.page.evaluate(() =>
    Module.FS.readFile('/home/web_user/.local/share/courtvale/analytics.jsonl', { encoding: 'utf8' }));
  assert.ok(events.split('\n').filter((l) => l.startsWith('{')).length > 0, 'analytics events were kept');
});

test('a phone held upright is asked to turn', async () => {
  const page = await chrome.browser.newPage();
  await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true });
  await page.goto(server.url, { waitUntil: 'load' });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex');
  await page.setViewport(PHONE);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'none');
  await page.close();
});

test('a second tab is told the game is already open, and starts nothing', async () => {
  assert.ok(game, 'the first tab is open');
  const second = await chrome.browser.newPage();
  await second.setViewport(PHONE);
  await second.goto(server.url, { waitUntil: 'load' });
  await second.waitForFunction(() => document.getElementById('error').style.display === 'flex', { timeout: 20000 });
  const text = await second.evaluate(() => document.getElementById('errortext').textContent);
  assert.match(text, /already open in another tab/);
  assert.equal(await second.evaluate(() => !!(window.Module && Module.calledRun)), false);
  await second.close();
});

test('a video file plays through the browser\'s video element into the game', async () => {
  assert.ok(game, 'the first tab is open');
  // A second and a half of a moving picture, recorded by the browser itself as WebM.
  const bytes = await game.page.evaluate(async () => {
    const c = document.createElement('canvas');
    c.width = 160; c.height = 90;
    const g = c.getContext('2d');
    const rec = new MediaRecorder(c.captureStream(30), { mimeType: 'video/webm' });
    const chunks = [];
    rec.ondataavailable = (e) => chunks.push(e.data);
    const done = new Promise((r) => { rec.onstop = r; });
    rec.start();
    const t0 = performance.now();
    await new Promise((r) => {
      const draw = () => {
        const t = performance.now() - t0;
        g.fillStyle = `hsl(${t / 5 % 360}, 80%, 50%)`;
        g.fillRect(0, 0, 160, 90);
        if (t < 1500) requestAnimationFrame(draw); else r();
      };
      draw();
    });
    rec.stop();
    await done;
    const buf = new Uint8Array(await new Blob(chunks).arrayBuffer());
    Module.FS.writeFile('/tmp/clip.webm', buf);
    Module.FS.writeFile('/tmp/not-a-clip.webm', new TextEncoder().encode('no video here'));
    return buf.length;
  });
  assert.ok(bytes > 1000, `a clip was recorded (${bytes} bytes)`);
  const video = (p) => game.page.evaluate((f) => JSON.parse(Module.ccall('courtvale_video_probe', 'string', ['string'], [f])), p);
  const end = await game.waitFor('the clip to play to its end', async () => {
    const v = await video('/tmp/clip.webm');
    return v.ended || v.error ? v : null;
  }, 30);
  assert.equal(end.error, undefined);
  assert.ok(end.frames >= 5, `pictures reached the texture (${end.frames})`);
  assert.deepEqual([end.width, end.height], [160, 90]);
  const bad = await video('/tmp/not-a-clip.webm');
  assert.match(bad.error || '', /not a video file/);
});
