// What the embedded map pages share: the message that takes the map's place (with "Try again"
// when the map script did not load), the rule for the map script's address, and loading that
// script with the page's ready callback.
var MapPage = (function () {
  'use strict';
  var failed = false;

  function finite(v) { return typeof v === 'number' && isFinite(v); }
  function point(o) { return o && finite(o.lat) && finite(o.lng) ? { lat: o.lat, lng: o.lng } : null; }

  // With `retry`, a "Try again" button under the text loads the page anew.
  function showMessage(text, retry) {
    failed = true;
    var box = document.getElementById('message');
    box.textContent = '';
    var line = document.createElement('span');
    line.textContent = text;
    box.appendChild(line);
    if (retry) {
      var again = document.createElement('button');
      again.id = 'retry';
      again.type = 'button';
      again.textContent = 'Try again';
      again.onclick = function () { window.location.reload(); };
      box.appendChild(again);
    }
    box.hidden = false;
    document.getElementById('map').hidden = true;
  }

  function allowedScript(text) {
    var url;
    try { url = new URL(text); } catch (e) { return null; }
    var loopback = url.hostname === '127.0.0.1' || url.hostname === 'localhost' || url.hostname === '[::1]';
    if (url.protocol === 'https:' || (url.protocol === 'http:' && loopback)) return url;
    return null;
  }

  // Adds the map script, which calls window[callbackName] once it has loaded; mapIdSetting names
  // the page's map id setting in the message shown when the key or id is missing.
  function loadScript(mapIdSetting, callbackName) {
    if (typeof window.mapKey !== 'string' || !window.mapKey || typeof window.mapId !== 'string' || !window.mapId) {
      showMessage('The map needs a maps key and a map id in the settings (GOOGLE_MAP_API_KEY, ' + mapIdSetting + ').');
      return;
    }
    var url = allowedScript(window.mapScriptUrl);
    if (!url) {
      showMessage('The map cannot be shown: the map script address (MAPS_SCRIPT_URL) is missing or not allowed.');
      return;
    }
    url.searchParams.set('key', window.mapKey);
    url.searchParams.set('map_ids', window.mapId);
    url.searchParams.set('callback', callbackName);
    var script = document.createElement('script');
    script.src = url.href;
    script.async = true;
    script.onerror = function () { showMessage('The map could not be loaded. Check the connection and try again.', true); };
    document.head.appendChild(script);
  }

  window.gm_authFailure = function () { showMessage('The map service refused the maps key or map id.'); };

  return {
    finite: finite,
    point: point,
    showMessage: showMessage,
    loadScript: loadScript,
    failed: function () { return failed; }
  };
})();
