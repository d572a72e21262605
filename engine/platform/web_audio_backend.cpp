/*
 * Plays requests through the browser's Web Audio on top of the recording base. The C++ methods
 * update the base, then call JavaScript functions that share one state object,
 * Module.velmoraAudio, made by the open call and dropped by the close call. Decoding is
 * asynchronous, so a sound starts in a promise callback some time after the request, when the
 * state may have changed. open_ guards the calls into the page, since the object exists only
 * between open and close.
 */
#include "engine/platform/web_audio_backend.h"

#include <emscripten.h>

#include "engine/base/log.h"
#include "engine/platform/audio_file.h"

namespace petal {
namespace {

// JavaScript, left as written:
// clang-format off
// The page side: one AudioContext, decoded buffers by path, the music source and the live effects by id.
// A file that cannot be decoded is reported once through the returned promise's failure.
EM_JS(int, velmoraAudioOpen, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const a = {ctx: new Context(), buffers: new Map(), effects: new Map(), music: null, musicFile: ""};
    a.musicGain = a.ctx.createGain();
    a.effectsGain = a.ctx.createGain();
    a.musicGain.connect(a.ctx.destination);
    a.effectsGain.connect(a.ctx.destination);
    a.buffer = function(path) {
        // The promise is cached, not the decoded buffer, so requests that arrive during decoding
        // share one decode. A failed promise stays cached as well, which keeps its log line to
        // one; callers still see the failure and pass an empty handler for it.
        let p = a.buffers.get(path);
        if (!p) {
            const bytes = FS.readFile(path);
            // decodeAudioData takes over the memory it is given, so it gets a copy of exactly the
            // file's bytes.
            p = a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
            p.catch(function() { console.log('audio: cannot play "' + path + '" (the browser cannot decode it)'); });
            a.buffers.set(path, p);
        }
        return p;
    };
    // Audio may start only inside a gesture.
    const resume = function() {
        // hidden is unset until the first suspend call and counts as visible until then. A hidden
        // page is not resumed by a gesture.
        if (a.ctx.state === 'suspended' && !a.hidden) a.ctx.resume();
    };
    for (const type of ['pointerdown', 'touchend', 'keydown', 'mousedown'])
        window.addEventListener(type, resume, {capture: true, passive: true});
    Module.velmoraAudio = a;
    return 1;
});

EM_JS(void, velmoraAudioMusic, (const char* path, int loop), {
    const a = Module.velmoraAudio;
    const file = UTF8ToString(path);
    if (a.music) {
        // The old track stops before the new one is decoded, so decoding time is silent.
        try { a.music.stop(); } catch (e) {}
        a.music = null;
    }
    a.musicFile = file;
    if (!file) return;
    a.buffer(file).then(function(buffer) {
        // By the time decoding ends, another track or a stop may have changed musicFile, and this
        // one is dropped. If the same file was asked for twice meanwhile, the first callback sets
        // a.music and the second leaves here.
        if (a.musicFile !== file || a.music) return;
        const source = a.ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = !!loop;
        source.connect(a.musicGain);
        source.start();
        a.music = source;
    }, function() {});
});

// An effect asked for while the context is not running is dropped, since a started source would
// wait and sound late on resume. Music has no such check and begins when the context resumes.
EM_JS(void, velmoraAudioEffect, (unsigned id, const char* path, int loop, float pitch, float pan, float gain), {
    const a = Module.velmoraAudio;
    if (a.ctx.state !== 'running') return;
    a.buffer(UTF8ToString(path)).then(function(buffer) {
        // A source node can be started only once, so each play makes a new one around the shared
        // buffer.
        const source = a.ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = !!loop;
        source.playbackRate.value = pitch;
        const level = a.ctx.createGain();
        level.gain.value = gain;
        // The last node of the chain: the gain node alone, or the panner after it when there is a
        // pan to apply.
        let tail = level;
        if (pan !== 0 && a.ctx.createStereoPanner) {
            const panner = a.ctx.createStereoPanner();
            panner.pan.value = pan;
            level.connect(panner);
            tail = panner;
        }
        tail.connect(a.effectsGain);
        source.connect(level);
        // Removes an effect that has played out, so the map does not grow with each sound.
        source.onended = function() { a.effects.delete(id); };
        a.effects.set(id, source);
        source.start();
    }, function() {});
});

EM_JS(void, velmoraAudioStopEffect, (unsigned id), {
    const a = Module.velmoraAudio;
    const stop = function(source) { try { source.stop(); } catch (e) {} };
    if (id === 0) {
        a.effects.forEach(stop);
        a.effects.clear();
    } else if (a.effects.has(id)) {
        stop(a.effects.get(id));
        a.effects.delete(id);
    }
});

// The volume sits on a gain node shared by all music or all effects, so a change reaches sounds
// already playing.
EM_JS(void, velmoraAudioVolume, (int music, float volume), {
    const a = Module.velmoraAudio;
    (music ? a.musicGain : a.effectsGain).gain.value = volume;
});

// Hiding the page suspends music and effects together. On return the context resumes here only if
// the user has already interacted with the page; otherwise the gesture listeners do it.
EM_JS(void, velmoraAudioSuspend, (int hidden), {
    const a = Module.velmoraAudio;
    a.hidden = !!hidden;
    if (hidden) {
        a.ctx.suspend();
    } else if (a.ctx.state === 'suspended' && navigator.userActivation &&
               navigator.userActivation.hasBeenActive) {
        a.ctx.resume();
    }
});

EM_JS(void, velmoraAudioClose, (), {
    const a = Module.velmoraAudio;
    if (!a) return;
    a.ctx.close();
    Module.velmoraAudio = null;
});
// clang-format on

}  // namespace

WebAudioBackend::WebAudioBackend() : open_(velmoraAudioOpen() != 0) {
    if (!open_) log("audio: this browser has no Web Audio; the game plays silently");
}

WebAudioBackend::~WebAudioBackend() {
    shutdown();
}

void WebAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    RecordingAudioBackend::playBackgroundMusic(file, loop);
    // An empty path, the result for a file that is not found, makes the page stop the old music
    // and start nothing.
    if (open_) velmoraAudioMusic(findAudioFile(file, reported_).c_str(), loop);
}

void WebAudioBackend::stopBackgroundMusic() {
    RecordingAudioBackend::stopBackgroundMusic();
    // The empty path also resets musicFile, so a track still being decoded does not start after
    // the stop.
    if (open_) velmoraAudioMusic("", 0);
}

void WebAudioBackend::setBackgroundMusicVolume(float volume) {
    RecordingAudioBackend::setBackgroundMusicVolume(volume);
    if (open_) velmoraAudioVolume(1, volume);
}

void WebAudioBackend::playEffect(unsigned id, const EffectRequest& request) {
    RecordingAudioBackend::playEffect(id, request);
    if (!open_) return;
    const std::string full = findAudioFile(request.file, reported_);
    if (!full.empty())
        velmoraAudioEffect(id, full.c_str(), request.loop, request.pitch, request.pan, request.gain);
}

void WebAudioBackend::stopEffect(unsigned id) {
    RecordingAudioBackend::stopEffect(id);
    // On the page side 0 means all effects, so a stop for id 0 must not get through.
    if (open_ && id != 0) velmoraAudioStopEffect(id);
}

void WebAudioBackend::stopAllEffects() {
    RecordingAudioBackend::stopAllEffects();
    if (open_) velmoraAudioStopEffect(0);
}

void WebAudioBackend::setEffectsVolume(float volume) {
    RecordingAudioBackend::setEffectsVolume(volume);
    if (open_) velmoraAudioVolume(0, volume);
}

void WebAudioBackend::suspend(bool hidden) {
    if (open_) velmoraAudioSuspend(hidden);
}

void WebAudioBackend::shutdown() {
    RecordingAudioBackend::shutdown();
    if (open_) velmoraAudioClose();
    // With open_ cleared, later calls, including the destructor's second shutdown, no longer reach
    // the dropped state object.
    open_ = false;
}

}  // namespace petal
