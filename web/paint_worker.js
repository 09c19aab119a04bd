// The screen's painter. The canvas is drawn from this worker, so that a
// frame reaches the screen without the page's own rendering (style, layout,
// paint and commit on the page's thread, which the program shares). The
// page sends the canvas first, then each frame's pixels (320 x 200, bytes R,
// G, B, A) in a buffer of its own; the latest is painted at the next
// refresh, and every buffer goes back to be filled again.
let context = null;
let waiting = null;  // the frame for the next refresh

function paint() {
  const frame = waiting;
  waiting = null;
  context.putImageData(new ImageData(new Uint8ClampedArray(frame), 320, 200), 0, 0);
  self.postMessage({ frame, painted: true }, [frame]);
}

self.onmessage = ({ data }) => {
  if (data.canvas) {
    context = data.canvas.getContext('2d', { alpha: false });
    return;
  }
  if (waiting) {
    self.postMessage({ frame: waiting, painted: false }, [waiting]);  // never shown: a later one came
  } else {
    self.requestAnimationFrame(paint);
  }
  waiting = data.frame;
};
