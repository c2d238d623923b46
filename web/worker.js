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
  const open = module.FS.open;
  let written = 0;
  let told = 0;
  let streaming = false;
  const tell = (length) => {
    written += length;
    const now = Date.now();
    if (now - told > 100) {
      told = now;
      self.postMessage({id: 0, written});
    }
  };
  // A file a job creates is kept in parts, as it is written, and not in the file system: its
  // parts become the download as they are. One written out of order goes into the file system.
  module.FS.open = function (path, flags, mode) {
    const stream = open.apply(this, arguments);
    const node = stream.node;
    if (streaming && typeof flags === 'number' && (flags & 0o100) && (flags & 3) !== 0 &&
        module.FS.isFile(node.mode) && node.usedBytes === 0 && !node.parts)
      Object.assign(node, {parts: [], part: null, filled: 0, streamed: 0, made: 0});
    return stream;
  };
  module.FS.write = function (stream, buffer, offset, length, position, canOwn) {
    const node = stream.node;
    if (node && node.parts) {
      const at = position === undefined ? stream.position : position;
      if (at === node.streamed) {
        Append(node, buffer.subarray(offset, offset + length));
        if (position === undefined) stream.position += length;
        tell(length);
        return length;
      }
      if (node.sent) throw new Error('a file was written out of order after its start was handed on');
      node.contents = Joined(TakeParts(node));
      node.usedBytes = node.contents.length;
    }
    const done = write.call(this, stream, buffer, offset, length, position, canOwn);
    tell(done);
    return done;
  };
  module.StartJob = (on) => {
    streaming = on;
    written = 0;
    told = Date.now();
  };
  return module;
});

const PartSize = 1 << 20;
const FirstPartSize = 1 << 16; // parts grow to PartSize: a small table needs no megabyte
const PartsSent = 16; // parts that go to the page together, while the file is written

function Append(node, bytes) {
  for (let from = 0; from < bytes.length;) {
    if (!node.part) {
      node.part = new Uint8Array(Math.min(PartSize, FirstPartSize << Math.min(node.made++, 4)));
      node.filled = 0;
    }
    const count = Math.min(bytes.length - from, node.part.length - node.filled);
    node.part.set(bytes.subarray(from, from + count), node.filled);
    node.filled += count;
    from += count;
    if (node.filled === node.part.length) {
      node.parts.push(node.part);
      node.part = null;
      if (node.parts.length === PartsSent) {
        self.postMessage({id: 0, partsOf: node.id, parts: node.parts}, node.parts.map((part) => part.buffer));
        node.parts = [];
        node.sent = true;
      }
    }
  }
  node.streamed += bytes.length;
}

// The parts of a streamed file not sent yet, the last one cut to what it holds; the node
// streams no more.
function TakeParts(node) {
  const parts = node.parts;
  if (node.part && node.filled) parts.push(node.part.subarray(0, node.filled));
  delete node.parts;
  delete node.part;
  return parts;
}

function Joined(parts) {
  const joined = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    joined.set(part, at);
    at += part.length;
  }
  return joined;
}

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

// The file's parts as it was written, or its bytes as the file system holds them, not copied;
// the file is removed: a table of hundreds of megabytes is handed over as it is.
function TakeFile(module, name) {
  const node = module.FS.lookupPath(name).node;
  if (node.parts) {
    const file = {partsOf: node.id, parts: TakeParts(node)};
    RemoveFile(module, name);
    return file;
  }
  let bytes = node.contents || new Uint8Array(0);
  if (!(bytes instanceof Uint8Array)) bytes = Uint8Array.from(bytes);
  bytes = bytes.subarray(0, node.usedBytes);
  RemoveFile(module, name);
  return bytes;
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
  module.StartJob(true);
  const started = performance.now();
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
  module.StartJob(false);
  const files = {};
  for (const name of expected) {
    try {
      files[name] = TakeFile(module, name);
    } catch (error) {
      // not written
    }
  }
  return {status, lines, stdout: output.join('\n'), files, restart, ms: performance.now() - started};
}

const handlers = {
  options(module) {
    return {options: CallJson(module, 'RaskeltOptionTable'), importOptions: CallJson(module, 'RaskeltImportOptionTable')};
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
      const buffers = Object.values(reply.files || {}).flatMap((file) => (file.parts || [file]).map((b) => b.buffer));
      self.postMessage(Object.assign({id: message.id}, reply), buffers);
    })
    .catch((error) =>
      self.postMessage({id: message.id, failure: String(error && error.message ? error.message : error)}));
};
