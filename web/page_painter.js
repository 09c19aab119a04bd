// The painter of the program's frames on the page's canvas. A frame that changed is painted at the browser's next refresh (never in a
// hidden tab): the program gives the canvas's pixels for the frame it took
// last (Module._vek2_paint_canvas). Where the browser lets a worker draw a
// canvas, the worker paints it (paint_worker.js) and the page's own
// rendering is left out of every frame; elsewhere the page paints it.
const kCanvasBytes = 320 * 200 * 4;

function workerPainter(canvas, { warn, painted }) {
  if (typeof canvas.transferControlToOffscreen !== 'function' || typeof OffscreenCanvas === 'undefined') return null;
  try {
    if (!new OffscreenCanvas(1, 1).getContext('2d')) return null;
  } catch {
    return null;
  }
  const worker = new Worker('paint_worker.js');
  const offscreen = canvas.transferControlToOffscreen();
  worker.postMessage({ canvas: offscreen }, [offscreen]);
  worker.addEventListener('error', () => warn('The screen can\'t be shown: paint_worker.js did not load'));
  // Two buffers: one waits in the worker for its refresh, the other takes
  // the next frame meanwhile.
  const free = [new ArrayBuffer(kCanvasBytes), new ArrayBuffer(kCanvasBytes)];
  let changed = false;
  let queued = false;
  // Once the program has yielded: the frames of one turn are sent as one.
  function send() {
    queued = false;
    if (!changed || free.length === 0 || document.hidden) return;
    const at = Module._vek2_paint_canvas();
    if (!at) return;
    changed = false;
    const frame = free.pop();
    new Uint8Array(frame).set(Module.HEAPU8.subarray(at, at + kCanvasBytes));
    worker.postMessage({ frame }, [frame]);
  }
  worker.onmessage = ({ data }) => {
    free.push(data.frame);
    if (data.painted) painted();
    send();
  };
  document.addEventListener('visibilitychange', send);
  return {
    frame() {
      changed = true;
      if (!queued) {
        queued = true;
        queueMicrotask(send);
      }
    },
  };
}

// The canvas takes the pixels straight from the program's memory (a view
// made again only when that memory has grown), not from a copy.
function pagePainter(canvas, { painted }) {
  const context = canvas.getContext('2d', { alpha: false });
  let picture = context.createImageData(320, 200);
  let pending = false;
  function draw() {
    pending = false;
    const at = Module._vek2_paint_canvas();
    if (!at) return;
    const memory = Module.HEAPU8.buffer;
    if (picture.data.buffer !== memory || picture.data.byteOffset !== at) {
      picture = new ImageData(new Uint8ClampedArray(memory, at, kCanvasBytes), 320, 200);
    }
    context.putImageData(picture, 0, 0);
    painted();
  }
  return {
    frame() {
      if (pending) return;
      pending = true;
      requestAnimationFrame(draw);
    },
  };
}

// The worker's painter where the browser has one for canvases, else the
// page's own. warn says a line in the page's status; painted is called at
// each frame painted.
export function makePainter(canvas, hooks) {
  return workerPainter(canvas, hooks) ?? pagePainter(canvas, hooks);
}
