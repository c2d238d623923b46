// Runs raskelt-cli, compiled to WebAssembly, on files in memory, one job at a time.
'use strict';

importScripts('raskelt.js');

const Folder = '/work';
let lines = [];
let output = [];
const ready = RaskeltModule({
  print: (text) => output.push(text),
  printErr: (text) => lines.push(text),
}).then((module) => {
  module.FS.mkdir(Folder);
  module.FS.chdir(Folder);
  // Tells the page how much the running job has written, at most ten times a second.
  const write = module.FS.write;
  let written = 0;
  let told = 0;
  module.FS.write = function (stream, buffer, offset, length, position, canOwn) {
    const done = write.call(this, stream, buffer, offset, length, position, canOwn);
    written += done;
    const now = Date.now();
    if (now - told > 100) {
      told = now;
      self.postMessage({id: 0, written});
    }
    return done;
  };
  module.StartJob = () => {
    written = 0;
    told = Date.now();
  };
  return module;
});

// The JSON text that a bridge call returns, parsed; the call's memory is freed.
function CallJson(module, name, argument) {
  const arg = argument === undefined ? 0 : module.allocateUTF8(argument);
  const pointer = module['_' + name](arg);
  if (arg) module._free(arg);
  const text = module.UTF8ToString(pointer);
  module._free(pointer);
  return JSON.parse(text);
}

// Makes the folders of a file name, a relative one below the working folder.
function MakeFolders(module, name) {
  const parts = name.split('/').slice(0, -1).filter((part) => part !== '');
  let path = name.startsWith('/') ? '' : Folder;
  for (const part of parts) {
    path += '/' + part;
    try {
      module.FS.mkdir(path);
    } catch (error) {
      // it is there already
    }
  }
}

function RemoveFile(module, name) {
  try {
    module.FS.unlink(name);
  } catch (error) {
    // there was none
  }
}

// Runs raskelt-cli with the arguments and hands back its exit status, its messages, standard
// output and the files it wrote among the names expected.
function Run(module, args, expected) {
  // A project may name its output in a folder; here a download has only a file name.
  for (const name of expected) {
    MakeFolders(module, name);
    RemoveFile(module, name);
  }
  lines = [];
  output = [];
  module.StartJob();
  let status;
  let restart = false;
  try {
    status = module.callMain(args);
  } catch (error) {
    // The module aborted (out of memory, say) and cannot run again: the page starts another.
    status = 1;
    restart = true;
    lines.push('raskelt-cli: ' + String(error && error.message ? error.message : error));
  }
  const files = {};
  for (const name of expected) {
    try {
      files[name] = module.FS.readFile(name);
      RemoveFile(module, name);
    } catch (error) {
      // not written
    }
  }
  return {status, lines, stdout: output.join('\n'), files, restart};
}

const handlers = {
  options(module) {
    return {options: CallJson(module, 'RaskeltOptionTable')};
  },
  file(module, message) {
    MakeFolders(module, message.name);
    module.FS.writeFile(message.name, message.bytes);
    return {};
  },
  project(module, message) {
    const name = '.imported.json';
    module.FS.writeFile(name, message.text);
    const values = CallJson(module, 'RaskeltProjectOptions', name);
    RemoveFile(module, name);
    return {values};
  },
  run(module, message) {
    return Run(module, message.args, message.expected || []);
  },
  edit(module, message) {
    return {result: CallJson(module, 'RaskeltEditGlyph', JSON.stringify(message.edit))};
  },
  find(module, message) {
    return {found: CallJson(module, 'RaskeltFindCharacters', message.query)};
  },
  grid(module, message) {
    return {grid: CallJson(module, 'RaskeltGlyphGrid', JSON.stringify(message.args))};
  },
};

self.onmessage = (event) => {
  const message = event.data;
  ready
    .then((module) => handlers[message.type](module, message))
    .then((reply) => {
      const buffers = Object.values(reply.files || {}).map((bytes) => bytes.buffer);
      self.postMessage(Object.assign({id: message.id}, reply), buffers);
    })
    .catch((error) =>
      self.postMessage({id: message.id, failure: String(error && error.message ? error.message : error)}));
};
