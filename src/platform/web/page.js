// The page around the game: what this browser lacks, one tab at a time, the download with its
// progress bar, the back gesture, the safe area and the offline copy. It runs before the game's
// own script, which it loads only when the game can start here.
'use strict';

(function () {
  const russian = /^ru\b/i.test(navigator.language || '');
  const text = russian ? {
    loading: 'Загрузка…',
    noWasm: ['Этот браузер не запускает игры', 'В нём нет WebAssembly. Откройте игру в свежем Chrome, Firefox, Safari или Edge.'],
    noIsolation: ['Сайт не включил изоляцию страниц', 'Игре нужна общая память, которую браузер даёт только изолированной странице. ' +
      'Владельцу сайта: отдавайте каждый файл с заголовками Cross-Origin-Opener-Policy: same-origin и ' +
      'Cross-Origin-Embedder-Policy: require-corp.'],
    noStorage: ['Браузер не даёт странице хранилище', 'Здесь нет IndexedDB, где игра хранит прогресс. ' +
      'Выйдите из приватного режима или разрешите сайту хранить данные и обновите страницу.'],
    download: ['Не удалось загрузить игру', 'Проверьте подключение и попробуйте ещё раз.'],
    crashed: ['Игра остановилась из-за ошибки', 'Обновите страницу, чтобы начать снова: сохранённый прогресс останется.'],
    retry: 'Попробовать снова',
    otherTab: 'Purrlens Prank открыта в другой вкладке',
    playHere: 'Играть здесь',
    waiting: 'Ждём, пока другая вкладка сохранит игру…',
    notKept: 'Этот браузер не даёт странице хранить данные: прогресс пропадёт, когда вы её закроете.',
    turn: 'Поверните телефон вертикально',
  } : {
    loading: 'Loading…',
    noWasm: ['This browser cannot run the game', 'It has no WebAssembly. Open the game in a current Chrome, Firefox, Safari or Edge.'],
    noIsolation: ['This site does not isolate its pages', 'The game needs shared memory, which a browser gives only to ' +
      'a cross-origin isolated page. To the site\'s host: send every file with the headers ' +
      'Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp.'],
    noStorage: ['This browser gives the page no storage', 'There is no IndexedDB, where the game keeps your progress. ' +
      'Leave private browsing or allow this site to keep data, then reload.'],
    download: ['The game could not be downloaded', 'Check the connection and try again.'],
    crashed: ['The game stopped on an error', 'Reload to start again: the progress it saved stays.'],
    retry: 'Try again',
    otherTab: 'Purrlens Prank is open in another tab',
    playHere: 'Play here',
    waiting: 'Waiting for the other tab to save…',
    notKept: 'This browser does not let the page keep data: your progress will be lost when you close it.',
    turn: 'Turn your phone upright to play',
  };
  document.documentElement.lang = russian ? 'ru' : 'en';
  const $ = (id) => document.getElementById(id);
  $('turn-text').textContent = text.turn;

  // One page at a time over the canvas: 'loading', 'message' or none.
  function showPage(name) {
    for (const id of ['loading', 'message']) $(id).hidden = id !== name;
  }
  function showMessage(kind, title, detail, button, action) {
    const box = $('message');
    box.dataset.kind = kind;
    $('message-title').textContent = title;
    $('message-detail').textContent = detail || '';
    const b = $('message-button');
    b.hidden = !button;
    b.textContent = button || '';
    b.onclick = action || null;
    showPage('message');
  }
  function fail(kind, lines) {
    showMessage(kind, lines[0], lines[1], text.retry, () => location.reload());
  }

  const Module = window.Module = window.Module || {};
  Module.purrlensFailed = (reason) => {
    console.error('purrlens: ' + reason);
    fail('crashed', text.crashed);
  };

  if (typeof WebAssembly !== 'object') return fail('no-wasm', text.noWasm);
  if (!window.crossOriginIsolated || typeof SharedArrayBuffer === 'undefined') return fail('no-isolation', text.noIsolation);
  if (!window.indexedDB) return fail('no-storage', text.noStorage);

  // The back gesture: one extra history entry, each pop of which is the game's back key. Where the
  // game leaves the page (the main menu's back), it goes back past both entries, if a page came
  // before ours; otherwise there is nowhere to go and the game plays on.
  const entry = history.state && history.state.purrlens;
  const pageBefore = entry ? history.state.pageBefore : history.length > 1;
  if (entry !== 'guard') {
    history.replaceState({ purrlens: 'game', pageBefore }, '');
    history.pushState({ purrlens: 'guard', pageBefore }, '');
  }
  window.addEventListener('popstate', () => {
    history.pushState({ purrlens: 'guard', pageBefore }, '');
    if (Module.purrlensRunning) Module._purrlens_back();
  });
  Module.purrlensLeave = () => {
    if (!pageBefore) return;
    Module.purrlensPersist(() => history.go(-2));
  };

  // Whether IndexedDB opens: with site data blocked it exists but refuses every request.
  function storageOpens() {
    return new Promise((resolve) => {
      try {
        const request = indexedDB.open('purrlens-probe');
        request.onsuccess = () => {
          request.result.close();
          indexedDB.deleteDatabase('purrlens-probe');
          resolve(true);
        };
        request.onerror = () => resolve(false);
        request.onblocked = () => resolve(true);
      } catch (e) {
        resolve(false);
      }
    });
  }

  // A note to this tab's next page (sessionStorage, which refuses every access where site data is
  // blocked), read once.
  function remember(key) {
    try { sessionStorage.setItem(key, '1'); } catch (e) { /* the reload then waits as a new tab would */ }
  }
  function remembered(key) {
    try {
      const there = sessionStorage.getItem(key) === '1';
      sessionStorage.removeItem(key);
      return there;
    } catch (e) {
      return false;
    }
  }

  // One tab at a time plays: the one holding the lock. A tab that wants to play asks the holder
  // to let go; the holder saves, stops and then gives the lock up, so the new tab reads what the
  // old one wrote last and the old one writes nothing after.
  const lockName = 'purrlens-game';
  const tabs = 'BroadcastChannel' in window ? new BroadcastChannel('purrlens-tabs') : null;
  let letGo = null;  // gives the held lock up
  let started = false, stopping = false, wanted = false;
  function takeLock(wait) {
    if (!navigator.locks) return Promise.resolve(true);  // no Web Locks: nothing to share with
    return new Promise((resolve) => {
      navigator.locks.request(lockName, wait ? {} : { ifAvailable: true }, (lock) => {
        if (!lock) return resolve(false);
        resolve(true);
        return new Promise((release) => { letGo = release; });
      }).catch((e) => {
        // Refused (site data blocked): such a tab keeps nothing that another could overwrite.
        console.warn('purrlens: no tab lock (' + e + ')');
        resolve(true);
      });
    });
  }
  function takeOver() {
    $('message-detail').textContent = text.waiting;
    $('message-button').hidden = true;
    if (tabs) tabs.postMessage('release');
    // Asked again while waiting, in case the holder was only starting or another tab won first.
    const asking = setInterval(() => tabs && tabs.postMessage('release'), 1000);
    return takeLock(true).then(() => clearInterval(asking));
  }
  function otherTabPage(action) {
    showMessage('other-tab', text.otherTab, '', text.playHere, action);
  }
  function giveUp() {
    if (!letGo || stopping) return;
    if (!started) { wanted = true; return; }  // stops as soon as it has started
    stopping = true;
    Module.purrlensRunning = false;
    Module._purrlens_stop();
    Module.purrlensPersist(() => {
      letGo();
      letGo = null;
      // This tab's game is over; playing here again starts the page afresh, from what was saved.
      otherTabPage(() => {
        remember('purrlens.takeOver');
        location.reload();
      });
    });
  }
  if (tabs) tabs.onmessage = (event) => { if (event.data === 'release') giveUp(); };
  Module.purrlensStarted = () => {
    Module.purrlensMain = performance.now();  // for measurements
    started = true;
    Module.purrlensRunning = true;
    showPage(null);
    feedSafeArea();
    if (!Module.purrlensKeep) showNotice(text.notKept);
    if (wanted) giveUp();
  };

  function showNotice(message) {
    const notice = $('notice');
    notice.textContent = message;
    notice.hidden = false;
    const hide = () => { notice.hidden = true; };
    notice.onclick = hide;
    setTimeout(hide, 8000);
  }

  // The safe area (a notch, rounded corners, a home bar) as the page's style sees it.
  function feedSafeArea() {
    const style = getComputedStyle($('safe-area'));
    const px = (v) => parseFloat(v) || 0;
    if (Module.purrlensRunning)
      Module._purrlens_safe_area(px(style.paddingTop), px(style.paddingRight), px(style.paddingBottom), px(style.paddingLeft));
  }
  // Its box is the insets alone, so it changes size whenever they change (a turn, a new window).
  if (window.ResizeObserver) new ResizeObserver(feedSafeArea).observe($('safe-area'), { box: 'border-box' });
  else window.addEventListener('resize', feedSafeArea);

  // The download: every file of the build, counted as it arrives against the sizes the build
  // lists, then handed to the game's script so nothing is fetched twice. The wasm is compiled
  // while it arrives. The page's head hints at the same files (finish_page.py), so they are on
  // their way before this script runs.
  const downloads = ['purrlens.js', 'purrlens.wasm', 'purrlens.data', 'purrlens.worker.js'];
  function download(build) {
    const total = downloads.reduce((sum, name) => sum + (build.files[name] || 0), 0) || 1;
    const got = {};
    const bar = $('bar');
    const progress = () => {
      const sum = Object.values(got).reduce((a, b) => a + b, 0);
      const share = Math.min(1, sum / total);
      bar.style.width = (share * 100).toFixed(1) + '%';
      $('loading-text').textContent = text.loading + ' ' + Math.floor(share * 100) + '%';
    };
    progress();
    let compiled = null;
    const files = Promise.all(downloads.map((name) => fetch(name + '?v=' + build.build).then((response) => {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      got[name] = 0;
      const counted = response.body.pipeThrough(new TransformStream({
        transform(chunk, out) {
          got[name] += chunk.length;
          progress();
          out.enqueue(chunk);
        },
      }));
      let kept = counted;
      if (name.endsWith('.wasm')) {
        const [toCompile, toKeep] = counted.tee();
        compiled = WebAssembly.compileStreaming(new Response(toCompile, { headers: { 'Content-Type': 'application/wasm' } }));
        kept = toKeep;
      }
      return new Response(kept).arrayBuffer();
    })));
    return files.then((buffers) => compiled.then((module) => [buffers, module]));
  }

  // The offline copy of this build, in its own cache that the service worker answers from: the
  // files just downloaded and the page's small files; older builds' caches go.
  const pageFiles = ['purrlens.html', 'page.js', 'build.json', 'manifest.webmanifest', 'icons/icon-192.png',
    'icons/icon-512.png', 'icons/icon-maskable-512.png'];
  const types = { js: 'text/javascript', wasm: 'application/wasm', data: 'application/octet-stream' };
  function keep(build, file, content) {
    if (!Module.purrlensKeep || !window.caches) return Promise.resolve();
    const url = file + '?v=' + build.build;
    return caches.open('purrlens-' + build.build).then((cache) => cache.match(url).then((kept) => kept ||
      cache.put(url, new Response(content, { headers: { 'Content-Type': types[file.split('.').pop()] } }))));
  }
  // The offline copy is whole once the second package is kept too.
  let laterKept;
  const laterKeptOffline = new Promise((resolve) => { laterKept = resolve; });
  function keepCopies(build, files) {
    if (!Module.purrlensKeep || !window.caches) return;
    const name = 'purrlens-' + build.build;
    Promise.all(downloads.map((file, i) => keep(build, file, files[i]))
      .concat(caches.open(name).then((cache) => cache.addAll(pageFiles))))
      .then(() => caches.keys())
      .then((names) => Promise.all(names.filter((n) => n.startsWith('purrlens-') && n !== name).map((n) => caches.delete(n))))
      .then(() => laterKeptOffline)
      .then(() => { Module.purrlensKeptOffline = true; },
        (e) => console.warn('purrlens: no offline copy of the game (' + e + ')'));
  }

  // The second package, after the first frame and beside the game: the sounds and the later
  // screens' pictures, written where the build lists them. Without it the game plays on, silent
  // and without those pictures, each said once.
  function fetchLater(build) {
    const file = 'purrlens-later.data';
    fetch(file + '?v=' + build.build)
      .then((response) => {
        if (!response.ok) throw new Error(file + ': ' + response.status);
        return response.arrayBuffer();
      })
      .then((content) => {
        for (const [path, start, end] of build.later || []) {
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, new Uint8Array(content, start, end - start));
        }
        Module.purrlensLaterArrived = performance.now();  // for measurements
        return keep(build, file, content);
      })
      .then(() => laterKept(),
        (e) => console.warn('purrlens: the sounds and later pictures could not be had (' + e + ')'))
      .finally(() => { if (Module.purrlensRunning) Module._purrlens_assets_arrived(); });
  }

  function start(build, files, wasmModule) {
    const [script, , data, workerScript] = files;
    Module.instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(wasmModule, imports).then((instance) => receive(instance, wasmModule),
        (e) => Module.purrlensFailed('the game cannot start (' + e + ')'));
      return {};
    };
    Module.getPreloadedPackage = () => data;
    // The offline copy's work waits for the first frame too: the service worker's install fetches
    // the page's files, which would share the network and the processor with the download.
    Module.purrlensAfterFirstFrame = () => {
      fetchLater(build);
      keepOffline();
      keepCopies(build, files);
    };
    // The game's threads start from copies too: twelve workers asking the network for their
    // script each would hold the game's start up by a few round trips.
    const workerUrl = URL.createObjectURL(new Blob([workerScript], { type: 'text/javascript' }));
    Module.locateFile = (path) => (path === 'purrlens.worker.js' ? workerUrl : path + '?v=' + build.build);
    // The workers load the game's script from the same copy.
    const blob = new Blob([script], { type: 'text/javascript' });
    Module.mainScriptUrlOrBlob = blob;
    const tag = document.createElement('script');
    tag.src = URL.createObjectURL(blob);
    document.body.appendChild(tag);
  }

  function keepOffline() {
    if (!Module.purrlensKeep || !navigator.serviceWorker) return;
    navigator.serviceWorker.register('sw.js')
      .catch((e) => console.warn('purrlens: no offline copy (' + e + ')'));
  }

  // Which build is there, asked at once: what it names is downloaded once this tab may play.
  const buildInfo = fetch('build.json', { cache: 'no-cache' }).then((r) => {
    if (!r.ok) throw new Error('build.json: ' + r.status);
    return r.json();
  });
  buildInfo.catch(() => {});  // reported where it is used
  const takingOver = remembered('purrlens.takeOver');
  showPage('loading');
  $('loading-text').textContent = text.loading;
  storageOpens()
    .then((keep) => {
      Module.purrlensKeep = keep;
      if (takingOver) {
        otherTabPage(null);
        return takeOver();
      }
      return takeLock(false).then((mine) => mine || new Promise((resolve) => {
        otherTabPage(() => takeOver().then(resolve));
      }));
    })
    .then(() => {
      showPage('loading');
      return buildInfo;
    })
    .then((build) => {
      return download(build).then(([files, wasmModule]) => {
        Module.purrlensDownloaded = performance.now();  // for measurements
        start(build, files, wasmModule);
      });
    })
    .catch((e) => {
      console.error('purrlens: ' + e);
      fail('download', text.download);
    });
})();
