// The page's figures in headless Chromium on SwiftShader, served locally with gzip as a web server would:
// the first frame after the page begins loading, frames per second on the idle main screen and in the hair
// spa at 1080x2340, the first download (what the first frame needs) and the levels' art that follows it,
// and the frame rate of every menu screen and level started on its own at the page's default size (the
// browser's 800 x 600, the canvas in a phone's shape within it; goal 60). Prints each figure and its
// goal's ratio (ok / MISS).
//   node bench/web/page_bench.mjs   (after scripts/web.sh build)
import { serve, launch, www } from '../../tests/web/browser.mjs';

const kWindow = '1080x2340';
const kFirstFrameGoalMs = 3000;
const kDownloadGoalBytes = 8e6;
const kMeasureSeconds = 5;
const kLevelFpsGoal = 58;  // 60 within the browser's timing jitter
const kScenes = ['MainScreen', 'LevelScreen', 'HairSpa', 'SpaVIew', 'NailView', 'HairView', 'MakeUp_View',
                 'Dressup', 'Dressup:FairyViewOpen', 'PhotoShoot'];

const results = [];
function report(name, value, unit, goal, better) {
    const ok = better === 'lower' ? value <= goal : value >= goal;
    results.push(`${name.padEnd(44)} ${value.toFixed(unit === 'MB' ? 2 : 1).padStart(8)} ${unit.padEnd(4)}` +
                 (goal === undefined ? '' : `  goal ${better === 'lower' ? '<=' : '>='} ${goal} ${unit}: ` +
                  `ratio ${(value / goal).toFixed(2)} ${ok ? 'ok' : 'MISS'}`));
}

const server = await serve(www, {}, { gzip: true });
const browser = await launch();
try {
    // A first visit: an empty cache, the page from nothing to its first frame.
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    // Bytes on the wire for the page's own requests (the service worker's copy for later is its own).
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    // The levels' art comes after the first frame, while the child is on the menus.
    const later = new Set();
    cdp.on('Network.requestWillBeSent', (e) => { if (/\/levels\.(data|json)$/.test(e.request.url)) later.add(e.requestId); });
    let downloaded = 0, afterwards = 0;
    cdp.on('Network.loadingFinished', (e) => {
        if (later.has(e.requestId)) afterwards += e.encodedDataLength;
        else downloaded += e.encodedDataLength;
    });
    await page.goto(`${server.url}index.html?window=${kWindow}&seed=1`);
    await page.waitForFunction('window.velmora.firstFrame !== undefined', { timeout: 60000, polling: 50 });
    const firstFrame = await page.evaluate(() => window.velmora.firstFrame);
    await page.waitForFunction('window.velmora.scene === "MainScreen" && window.velmora.levelsReady',
                               { timeout: 60000, polling: 100 });
    report('first frame after load starts', firstFrame, 'ms', kFirstFrameGoalMs, 'lower');
    report('first download (gzip)', downloaded / 1e6, 'MB', kDownloadGoalBytes / 1e6, 'lower');
    report('levels\' art, after the first frame', afterwards / 1e6, 'MB');

    const fps = async (p) => {
        const [f0, t0] = await p.evaluate(() => [window.velmora.frames, performance.now()]);
        await new Promise((r) => setTimeout(r, kMeasureSeconds * 1000));
        const [f1, t1] = await p.evaluate(() => [window.velmora.frames, performance.now()]);
        return (f1 - f0) / ((t1 - t0) / 1000);
    };
    await new Promise((r) => setTimeout(r, 3000));  // past the main screen's entrance
    report(`idle main screen at ${kWindow}`, await fps(page), 'fps');
    await page.close();

    const spa = await browser.newPage();
    await spa.goto(`${server.url}index.html?window=${kWindow}&seed=1&start=SpaVIew`);
    await spa.waitForFunction('window.velmora.scene === "SpaVIew"', { timeout: 60000, polling: 100 });
    await new Promise((r) => setTimeout(r, 2000));
    report(`face spa at ${kWindow}`, await fps(spa), 'fps');
    await spa.close();

    // Each scene past its entrance and loads, at the page's default size.
    for (const scene of kScenes) {
        const p = await browser.newPage();
        await p.goto(`${server.url}index.html?seed=1&start=${scene}`);
        await p.waitForFunction((name) => window.velmora.scene === name, { timeout: 60000, polling: 100 },
                                scene.split(':')[0]);
        await new Promise((r) => setTimeout(r, 2000));
        report(`${scene} at the default size`, await fps(p), 'fps', kLevelFpsGoal, 'higher');
        await p.close();
    }
} finally {
    await browser.close();
    await server.close();
}
console.log('page bench (headless Chromium, SwiftShader WebGL, local server with gzip):');
for (const line of results) console.log('  ' + line);
