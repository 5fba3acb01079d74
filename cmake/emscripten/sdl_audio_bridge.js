// SDL2 2.26's audio calls two global functions that this emscripten's
// JavaScript does not define (given with --pre-js): dynCall, to call its
// C callback, and autoResumeAudioContext. The page
// resumes the audio context on the first tap or key itself (the browsers'
// autoplay rule); this resumes one only once the page may play sound.
function autoResumeAudioContext(ctx) {
  if (ctx && ctx.state === 'suspended' && navigator.userActivation &&
      navigator.userActivation.hasBeenActive) {
    ctx.resume();
  }
}

function dynCall(signature, pointer, args) {
  return getWasmTableEntry(pointer).apply(null, args);
}
