// The page's side of the game, run before the module starts: the arguments from the address, the saves in
// the browser's IndexedDB (IDBFS on /data), the script fetched beside the page, the canvas laid out in the
// window, the share, and `window.velmora` for tests (exitCode, scene, readFile, log).
'use strict';

(function() {
    const params = new URLSearchParams(location.search);
    const scriptName = params.get('script');
    const velmora = (window.velmora = {
        exitCode: undefined,
        scene: '',
        log: [],
        // Any file of the page's file system (/out/..., /data/...) as bytes.
        readFile: function(path) { return FS.readFile(path); },
    });
    const page = document.getElementById('velmora-page');
    const message = document.getElementById('velmora-message');
    const canvas = document.getElementById('canvas');

    function say(text) {
        message.textContent = text;
        message.hidden = false;
    }
    const problems = {
        'no-webgl': 'This game needs WebGL, which this browser does not offer or has switched off. ' +
            'Please open the page in an up-to-date Chrome, Firefox, Safari or Edge, or turn on ' +
            'hardware acceleration in the browser\'s settings.',
    };
    Module.velmoraShowProblem = function(what) {
        canvas.hidden = true;
        say(problems[what] || what);
    };
    Module.velmoraGameEnded = function() { say('Thanks for playing! Reload the page to play again.'); };
    // The scene on screen, the frames drawn and when the first one was (ms after the page began loading).
    velmora.frames = 0;
    Module.velmoraSceneIs = function(name) {
        if (velmora.firstFrame === undefined) {
            velmora.firstFrame = performance.now();
            if (scriptName === null) loadLevels();  // the first frame is up: the rest may come
        }
        velmora.scene = name;
    };
    Module.velmoraFrame = function() { ++velmora.frames; };

    function line(text) {
        velmora.log.push(text);
        console.log(text);
    }
    Module.print = line;
    Module.printErr = line;

    // A script name from the address is a file beside the page: no other site, no climbing out.
    const safeName = /^[A-Za-z0-9_][A-Za-z0-9._-]*(\/[A-Za-z0-9_][A-Za-z0-9._-]*)*$/;
    const args = ['--assets', '/assets', '--data', '/data'];
    const seed = params.get('seed');
    if (seed !== null) args.push('--seed', seed);
    let size = params.get('window');
    if (size === null && scriptName === null) {
        // The game at the screen's real pixel density, in the browser window's shape; the game stands
        // upright, so a wide window (a desktop, a tablet on its side) shows a tablet's 3:4 with bars.
        const ratio = window.devicePixelRatio || 1;
        const height = Math.round(window.innerHeight * ratio);
        const width = Math.min(Math.round(window.innerWidth * ratio), Math.round(height * 3 / 4));
        size = width + 'x' + height;
    }
    if (size !== null) args.push('--window', size);
    const start = params.get('start');  // a scene to start in, as --start-scene names it
    if (start !== null) args.push('--start-scene', start);
    if (scriptName !== null) args.push('--headless', '--script', '/scripts/' + scriptName);
    Module.arguments = args;

    // The canvas shows the whole frame in the window's middle, scaled to fit, with bars around it.
    function layout() {
        if (!canvas.width || !canvas.height) return;
        const scale = Math.min(window.innerWidth / canvas.width, window.innerHeight / canvas.height);
        canvas.style.width = canvas.width * scale + 'px';
        canvas.style.height = canvas.height * scale + 'px';
    }
    window.addEventListener('resize', layout);
    (Module.postRun = Module.postRun || []).push(layout);

    // Saves: every write is followed by a sync into IndexedDB; writes meanwhile are carried by one more
    // sync when it ends. IDBFS commits each sync in one transaction, so a closed tab leaves the old files
    // or the new ones. A full or refused store is logged once and the game plays on with this visit's
    // saves.
    let store = true, syncing = false, again = false, waiting = [];
    function storeFailed(error) {
        if (!store) return;
        store = false;
        line('saves: the browser does not keep the saves (' + (error && (error.message || error.name) || error) +
             '); this visit\'s saves last until the page is closed');
    }
    function sync() {
        if (!store) return done();
        if (syncing) {
            again = true;
            return;
        }
        syncing = true;
        FS.syncfs(false, function(error) {
            syncing = false;
            if (error) storeFailed(error);
            if (again) {
                again = false;
                sync();
            } else {
                done();
            }
        });
    }
    function done() {
        const callbacks = waiting;
        waiting = [];
        callbacks.forEach(function(f) { f(); });
    }
    function whenSynced(f) {
        if (!syncing && !again) return f();
        waiting.push(f);
    }
    Module.onFileWritten = function(path) {
        if (path.startsWith('/data/')) sync();
    };
    Module.velmoraScriptEnded = function(status) {
        whenSynced(function() { velmora.exitCode = status; });
    };

    // The photo: a keep downloads it; a share gives it to the browser's share sheet where that takes files,
    // otherwise downloads it too.
    const photoFile = (path) => new File([FS.readFile(path)], 'velmora.png', {type: 'image/png'});
    const download = function(file) {
        const a = document.createElement('a');
        a.href = URL.createObjectURL(file);
        a.download = file.name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
    };
    Module.velmoraDownload = function(path) {
        download(photoFile(path));
    };
    Module.velmoraShare = function(path) {
        const file = photoFile(path);
        if (navigator.canShare && navigator.canShare({files: [file]})) {
            navigator.share({files: [file], title: 'Velmora'}).catch(function(error) {
                if (error.name !== 'AbortError') download(file);  // the player closing the sheet is no failure
            });
        } else {
            download(file);
        }
    };

    // The levels' art comes after the first frame (levels.json lists the files in levels.data, in order);
    // the level map waits for it. A script has it before it starts.
    velmora.levelsReady = false;
    let levelsFailed = false;
    function loadLevels() {
        const body = (r) => {
            if (!r.ok) throw new Error('HTTP ' + r.status);
            return r;
        };
        return Promise.all([fetch('levels.json').then(body).then((r) => r.json()),
                            fetch('levels.data').then(body).then((r) => r.arrayBuffer())])
            .then(function(both) {
                const bytes = new Uint8Array(both[1]);
                let at = 0;
                for (const file of both[0]) {
                    FS.writeFile('/assets/' + file.name, bytes.subarray(at, at + file.size));
                    at += file.size;
                }
                velmora.levelsReady = true;
                if (message.dataset.levels) message.hidden = true;
            })
            .catch(function(error) {
                levelsFailed = true;
                line('levels: cannot load the levels\' art (' + error.message + ')');
            });
    }
    Module.velmoraLevelsReady = function() { return velmora.levelsReady; };
    Module.velmoraLevelsWait = function() {
        message.dataset.levels = 'waiting';
        say(levelsFailed ? 'The levels could not be loaded. Please check the connection and reload the page.'
                         : 'Getting the levels ready... one moment.');
    };

    // The asset package's loader may have queued its own step already.
    (Module.preRun = Module.preRun || []).push(function() {
        FS.mkdir('/out');
        FS.mkdir('/data');
        try {
            FS.mount(IDBFS, {}, '/data');
        } catch (error) {
            storeFailed(error);
        }
        if (store) {
            addRunDependency('saves');
            FS.syncfs(true, function(error) {
                if (error) storeFailed(error);
                removeRunDependency('saves');
            });
        }
        if (scriptName !== null) {
            addRunDependency('levels');
            loadLevels().then(function() { removeRunDependency('levels'); });
        }
        if (scriptName !== null && safeName.test(scriptName)) {
            addRunDependency('script');
            fetch(scriptName, {cache: 'no-store'})
                .then(function(r) { return r.ok ? r.arrayBuffer() : null; })
                .catch(function() { return null; })
                .then(function(body) {
                    if (body) {
                        const path = '/scripts/' + scriptName;
                        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
                        FS.writeFile(path, new Uint8Array(body));
                    }
                    removeRunDependency('script');
                });
        }
    });

    // Without WebGL nothing can be drawn: say so at once instead of loading the game.
    const probe = document.createElement('canvas');
    if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) {
        Module.preRun.push(function() { addRunDependency('webgl'); });
        Module.velmoraShowProblem('no-webgl');
        if (scriptName !== null) velmora.exitCode = 1;
    }

    if ('serviceWorker' in navigator && scriptName === null) {
        navigator.serviceWorker.register('service-worker.js').catch(function(error) {
            line('offline: the game is not kept for offline play (' + error.message + ')');
        });
    }
    page.hidden = false;
})();
