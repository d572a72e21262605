// The page end to end in headless Chromium: the demo plays through every level to exit code 0, its saved
// images decode, its photo matches a native run's with the same seed, the saves survive a reload, a touch
// on the main screen's Play reaches the level map, the page plays offline once loaded; and the bad input: a
// missing script, no IndexedDB, no WebGL.
//   node tests/web/page_test.mjs   (after scripts/build.sh plain and scripts/web.sh build)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, exitCode, www, root } from './browser.mjs';

const kWindow = [1080, 2340];
const kSeed = 1;
const kDemoTimeout = 300000;  // the demo takes about 15 s here; a loaded 2-core machine gets room
// SwiftShader and llvmpipe round differently: the photos may differ by a little almost everywhere, by a lot
// almost nowhere.
const kMeanTolerance = 2.0;         // mean absolute difference per channel, 0..255
const kFarShareTolerance = 0.005;   // share of channel values more than 48 apart

const started = Date.now();
function step(text) {
    console.log(`page test: ${((Date.now() - started) / 1000).toFixed(1).padStart(5)} s  ${text}`);
}

// The native run of the demo the page's photo is compared with.
const work = mkdtempSync(path.join(os.tmpdir(), 'velmora-page-test-'));
execFileSync(path.join(root, 'build/host/velmora'), [
    '--headless', '--script', path.join(root, 'host/demo/demo.txt'), '--seed', String(kSeed),
    '--window', kWindow.join('x'), '--data', path.join(work, 'data'), '--shots', path.join(work, 'shots'),
], { stdio: 'ignore' });
const nativeImages = readdirSync(path.join(work, 'data')).filter((f) => f.endsWith('.png')).sort();
step(`native demo saved ${nativeImages.join(', ')}`);

const server = await serve(www, {
    '/demo.txt': path.join(root, 'host/demo/demo.txt'),
    '/reload.txt': path.join(root, 'tests/web/reload.txt'),
});
const browser = await launch();
let failed = false;
try {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    const open = async (query) => {
        lines.length = 0;
        await page.goto(`${server.url}index.html?${query}`);
    };
    const run = async (query) => {
        await open(query);
        return exitCode(page, kDemoTimeout);
    };

    // The whole game, as the demo plays it natively.
    const demo = await run(`script=demo.txt&seed=${kSeed}&window=${kWindow.join('x')}`);
    assert.equal(demo, 0, `the demo ended with ${demo}:\n${lines.slice(-10).join('\n')}`);
    assert.ok(lines.some((l) => l.includes('PhotoShoot')), 'the demo never reached the photo shoot');
    const unread = lines.filter((l) => l.includes('texture: cannot read'));
    assert.equal(unread.length, 0, `images the page could not read:\n${unread.join('\n')}`);
    step('the demo played through every level to exit code 0, every image read');

    // Each saved image decodes, at the size the native run saved it; the photo matches the native one.
    const decode = `async (bytes) => {
        const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                               {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return {width: bitmap.width, height: bitmap.height, pixels: g.getImageData(0, 0, bitmap.width, bitmap.height).data};
    }`;
    for (const name of nativeImages) {
        const native = readFileSync(path.join(work, 'data', name)).toString('base64');
        const result = await page.evaluate(async (name, nativeBase64, decodeSource) => {
            const decode = eval(decodeSource);
            const mine = await decode(window.velmora.readFile('/data/' + name));
            const theirs = await decode(Uint8Array.from(atob(nativeBase64), (c) => c.charCodeAt(0)));
            if (mine.width !== theirs.width || mine.height !== theirs.height)
                return {size: `${mine.width}x${mine.height}`, nativeSize: `${theirs.width}x${theirs.height}`};
            let sum = 0, far = 0;
            for (let i = 0; i < mine.pixels.length; ++i) {
                const d = Math.abs(mine.pixels[i] - theirs.pixels[i]);
                sum += d;
                if (d > 48) ++far;
            }
            return {size: `${mine.width}x${mine.height}`, nativeSize: `${theirs.width}x${theirs.height}`,
                    mean: sum / mine.pixels.length, far: far / mine.pixels.length};
        }, name, native, decode);
        assert.equal(result.size, result.nativeSize, `${name}: the page saved it at another size`);
        step(`${name} decodes (${result.size}); against the native run: mean difference ${result.mean.toFixed(2)}, ` +
             `${(result.far * 100).toFixed(2)} % far apart`);
        if (name === 'Velmora_PS.png') {
            assert.ok(result.mean <= kMeanTolerance && result.far <= kFarShareTolerance,
                      `the photo differs from the native run's beyond the tolerance`);
        }
    }
    const readText = (file) => page.evaluate((f) => new TextDecoder().decode(window.velmora.readFile(f)), file);
    const settings = JSON.parse(await readText('/data/settings.json'));

    // A reload finds the settings and the looks in the browser's store.
    const reload = await run('script=reload.txt');
    assert.equal(reload, 0, `the reload's script ended with ${reload}:\n${lines.slice(-10).join('\n')}`);
    const state = JSON.parse(await readText('/out/reload.json'));
    // What the demo's play stored (a launch rewrites the ad keys itself).
    for (const key of ['RateDone', 'LevelComplate', 'FairySelect', 'isMusicOn', 'isSoundOn']) {
        assert.ok(key in settings, `the demo stored no ${key}`);
        assert.deepEqual(state.settings[key], settings[key], `setting ${key} after the reload`);
    }
    const kept = state.files.map((f) => f.name);
    for (const name of nativeImages) assert.ok(kept.includes(name), `${name} is gone after the reload`);
    step(`after a reload: the settings the demo stored and its ${nativeImages.length} images are there`);

    // A script that is not there: a non-zero exit code and one line naming it.
    const missing = await run('script=no-such-script.txt');
    assert.notEqual(missing, 0);
    const said = lines.filter((l) => l.includes('no-such-script.txt') && l.startsWith('velmora:'));
    assert.equal(said.length, 1, `expected one line naming the script, got:\n${lines.join('\n')}`);
    step(`a missing script ends with ${missing}: ${said[0]}`);

    // A browser that refuses IndexedDB: said once, and the game plays on with this visit's saves.
    const refusing = await browser.newPage();
    refusing.on('console', (m) => lines.push(m.text()));
    await refusing.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('IndexedDB is off', 'SecurityError'); },
    }));
    lines.length = 0;
    await refusing.goto(`${server.url}index.html?script=reload.txt`);
    const refused = await exitCode(refusing, kDemoTimeout);
    const savesLines = lines.filter((l) => l.startsWith('saves:'));
    assert.equal(refused, 0, `the game did not play on without IndexedDB:\n${lines.join('\n')}`);
    assert.equal(savesLines.length, 1, `expected one line about the saves, got:\n${savesLines.join('\n')}`);
    const visit = JSON.parse(await refusing.evaluate(() => new TextDecoder().decode(window.velmora.readFile('/out/reload.json'))));
    assert.ok(visit.files.some((f) => f.name === 'settings.json'), 'this visit\'s settings were not saved');
    step(`without IndexedDB the game plays on with this visit's saves; once: ${savesLines[0]}`);
    await refusing.close();

    // The game itself: a finger on Play reaches the level map.
    const game = await browser.newPage();
    await game.setViewport({ width: 360, height: 780, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await game.goto(`${server.url}index.html`);
    await game.waitForFunction('window.velmora.scene === "MainScreen"', { timeout: 60000, polling: 100 });
    const size = await game.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, kWindow, 'the canvas is not at the screen\'s pixel density');
    const box = await (await game.$('#canvas')).boundingBox();
    // Play where the demo taps it to reach the level map, in design units (640 wide, the height in the
    // window's shape), on the canvas in CSS pixels.
    const demoLines = readFileSync(path.join(root, 'host/demo/demo.txt'), 'utf8').split('\n');
    const toMap = demoLines.findIndex((l) => l.trim() === 'expect-scene LevelScreen');
    const [, px, py] = demoLines.slice(0, toMap).reverse().find((l) => /^tap /.test(l)).trim().split(/\s+/);
    const play = { x: Number(px), y: Number(py) }, visibleHeight = 640 * kWindow[1] / kWindow[0];
    const at = { x: box.x + play.x / 640 * box.width, y: box.y + (1 - play.y / visibleHeight) * box.height };
    const until = Date.now() + 60000;
    while (await game.evaluate(() => window.velmora.scene) === 'MainScreen' && Date.now() < until) {
        await game.touchscreen.tap(at.x, at.y);  // the buttons answer some seconds after the launch
        await new Promise((r) => setTimeout(r, 500));
    }
    assert.equal(await game.evaluate(() => window.velmora.scene), 'LevelScreen', 'a touch on Play did not reach the level map');
    await game.waitForFunction('window.velmora.levelsReady', { timeout: 60000, polling: 100 });
    step('a touch on Play reached the level map; the levels\' art arrived after the first frame');

    // Installed, it plays without a network: the service worker keeps the game's files.
    await game.evaluate(() => navigator.serviceWorker.ready);
    await game.setOfflineMode(true);
    await game.reload();
    await game.waitForFunction('window.velmora.scene === "MainScreen" && window.velmora.levelsReady',
                               { timeout: 60000, polling: 100 });
    const manifest = await game.$eval('link[rel=manifest]', (l) => fetch(l.href).then((r) => r.json()));
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512'), 'the manifest has no large icon');
    // The pages the game's links open are shipped beside it, offline too.
    const shipped = await game.evaluate(() => fetch('privacy.html').then((r) => r.ok));
    assert.ok(shipped, 'the privacy page is not beside the game');
    step('offline, the page reloads from its service worker and reaches the main screen');
    await game.close();

    // Without WebGL the page says so in words, instead of a black canvas.
    const plain = await launch(['--disable-webgl']);
    try {
        const p = await plain.newPage();
        await p.goto(`${server.url}index.html`);
        const text = await p.$eval('#velmora-message', (m) => (m.hidden ? '' : m.textContent));
        assert.match(text, /needs WebGL/);
        step(`without WebGL the page says: "${text.slice(0, 60)}..."`);
    } finally {
        await plain.close();
    }
} catch (error) {
    failed = true;
    console.error(`page test: FAILED: ${error.message}`);
} finally {
    await browser.close();
    await server.close();
    rmSync(work, { recursive: true, force: true });
}
step(failed ? 'failed' : 'passed');
process.exit(failed ? 1 : 0);
