// Shared by the browser tests: one headless chromium with a fresh profile and a touch screen,
// the page served by scripts/test-web (BALL_ISLE_PAGE_URL), and the page's test hooks.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const pageUrl = process.env.BALL_ISLE_PAGE_URL;
if (!pageUrl) throw new Error('BALL_ISLE_PAGE_URL is not set: run the browser tests through scripts/test-web');

// A phone held upright: 360 x 640 CSS pixels at two device pixels each.
export const phone = { width: 360, height: 640, deviceScaleFactor: 2 };

// `extraArgs` are further chromium flags (a test of a browser without WebGL passes --disable-webgl);
// `options` adds to Playwright's context options (locale).
export async function launchBrowser(extraArgs = [], options = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ball-isle-profile-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium',
        headless: true,
        hasTouch: true,
        isMobile: true,
        viewport: { width: phone.width, height: phone.height },
        deviceScaleFactor: phone.deviceScaleFactor,
        args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
               ...extraArgs],
        ...options,
    });
    return {
        context,
        async close() {
            await context.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Opens the page with `query` ("?demo=balls&n=400") and waits for its first drawn frame.
// Every page error and console error is collected in `problems`, every console line in `logs`.
export async function openPage(context, query = '') {
    const page = await context.newPage();
    const problems = [];
    const logs = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        logs.push(message.text());
        if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    await page.goto(pageUrl + query);
    await waitReady(page);
    return { page, problems, logs };
}

// Reloads the page and waits for its first frame again.
export async function reload(page) {
    await page.reload();
    await waitReady(page);
}

export async function waitReady(page) {
    await page.waitForFunction(() => window.Module && window.Module.ballIsleReady === true, null, { timeout: 30000 });
}

// Calls one of the page's exported test hooks (the engine's are listed in platform/web/WebPage.hpp,
// the game's in app/WebTestHooks.cpp).
export function hook(page, name, returnType, argTypes = [], args = []) {
    return page.evaluate(
        ([name, returnType, argTypes, args]) => window.Module.ccall(name, returnType, argTypes, args),
        [name, returnType, argTypes, args]);
}

// Waits until the page has drawn `count` more frames.
export async function waitFrames(page, count) {
    const start = await hook(page, 'ballisle_frame_count', 'number');
    await page.waitForFunction(
        ([start, count]) => window.Module.ccall('ballisle_frame_count', 'number', [], []) >= start + count,
        [start, count], { timeout: 30000 });
}

// The game's MenuPages values, as the page-index hook reports them.
export const MenuPages = { HomePage: 0, InGamePage: 1, LevelFinish: 2, ReveivePage: 3, WinPage: 4, FailPage: 5, SkinPage: 6 };

// Engine pixels (device pixels from the bottom-left) to the phone page's CSS pixels.
export const toCss = (x, y) => ({ x: x / phone.deviceScaleFactor, y: phone.height - y / phone.deviceScaleFactor });

// The page the game's page switcher has current.
export const pageIndex = (page) => hook(page, 'ballisle_page_index', 'number');

// Waits until the game's current page is `index` (a MenuPages value).
export async function waitPage(page, index, timeout = 30000) {
    await page.waitForFunction((index) => window.Module.ccall('ballisle_page_index', 'number', [], []) === index,
                               index, { timeout });
}

// Waits until the current page has an interactable button `name` (the game scene's page, or the
// zoo's), and returns its centre in CSS pixels.
export async function waitButton(page, name, timeout = 20000) {
    await page.waitForFunction(
        (name) => window.Module.ccall('ballisle_button_x', 'number', ['string'], [name]) >= 0, name, { timeout });
    const x = await hook(page, 'ballisle_button_x', 'number', ['string'], [name]);
    const y = await hook(page, 'ballisle_button_y', 'number', ['string'], [name]);
    return toCss(x, y);
}

// The store's int and text values, as the game keeps them (-1 and '' when a key is not there).
export const storedInt = (page, key) => hook(page, 'ballisle_store_get_int', 'number', ['string', 'number'], [key, -1]);
export const storedText = (page, key) =>
    hook(page, 'ballisle_store_get_string', 'string', ['string', 'string'], [key, '']);
