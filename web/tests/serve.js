// Serves a built site's files from 127.0.0.1 on a free port, as the tests and benchmarks open it.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css'};

// Resolves to the listening server; a name the site lacks is a 404. routes maps a path
// ("/hold") to a handler of its own, (request, response) => {...}, which the site's files give way to.
function Serve(site, routes = {}) {
  const server = http.createServer((request, response) => {
    const route = routes[new URL(request.url, 'http://x').pathname];
    if (route) {
      route(request, response);
      return;
    }
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
    const file = path.join(site, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': Types[path.extname(name)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = {Serve};
