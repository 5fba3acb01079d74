// Headless Chromium on a phone-shaped touch viewport, through the DevTools
// protocol, for the browser build's test.
import { chromium } from 'playwright-core';

export const VIEWPORT = { width: 915, height: 412 };
export const PIXEL_RATIO = 2.625;

export async function openPhone(executablePath) {
  const browser = await chromium.launch({
    executablePath,
    headless: true,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=user-gesture-required'],
  });
  const context = await browser.newContext({
    viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true,
  });
  return { browser, context };
}

// Real touches, several fingers at once: each finger is {x, y} in CSS pixels,
// with an id that stays the same while it is down. The protocol's touchStart
// puts down the points it names that are not down yet, its touchEnd lifts
// the points it names, and a touchMove names every finger that is down (one
// that names only some is held back until the next event).
export class Fingers {
  constructor(session) {
    this.session = session;
    this.down = new Map();
  }
  static point(id, { x, y }) {
    return { x, y, id, radiusX: 8, radiusY: 8, force: 1 };
  }
  points() {
    return [...this.down.entries()].map(([id, p]) => Fingers.point(id, p));
  }
  async press(id, x, y) {
    this.down.set(id, { x, y });
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, x, y) {
    this.down.set(id, { x, y });
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  async release(id) {
    const lifted = Fingers.point(id, this.down.get(id));
    this.down.delete(id);
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [lifted] });
  }
  async tap(x, y, id = 90) {
    await this.press(id, x, y);
    await new Promise((r) => setTimeout(r, 80));
    await this.release(id);
  }
}
