// The Import table button: a C table, array, GFX header or PNG picture read by raskelt-cli's
// --import into a project, which the page then opens as it opens an imported project.
'use strict';

// What --import may be told beside the file, from raskelt-cli's table of them: option name -> field.
const ImportFields = new Map();
let ImportOptions = [];

function BuildImportChoices(table) {
  ImportOptions = table;
  const box = document.getElementById('import-choices');
  box.replaceChildren(...table.map((option) => FieldFor(option, ImportFields, () => {})));
}

// The --import options of the choices made; the ones left empty are not given.
function ImportArguments(name) {
  const args = ['--import', name];
  for (const option of ImportOptions) {
    const value = ImportFields.get(option.name).value.trim();
    if (value !== '') args.push('--' + option.name, value);
  }
  return args;
}

async function ImportTable(file) {
  // Beside the user's own files, under a name of its own.
  const name = '.import/' + file.name.replace(/[^A-Za-z0-9._-]/g, '_');
  const project = '.import/imported.json';
  try {
    await Post('file', {name, bytes: new Uint8Array(await file.arrayBuffer())});
    const result = await Job('run', {args: ImportArguments(name).concat(['--save-project', project]),
                                     expected: [project]});
    const lines = result.lines.map((line) => line.split(name).join(file.name));
    if (result.status === 0 && result.files[project]) await ImportProject(new Blob([result.files[project]]));
    // Said once the settings are in, which clears the results of the old ones.
    ShowLines(lines, result.status);
  } catch (error) {
    ShowFailure(error);
  }
}

document.addEventListener('DOMContentLoaded', () => {
  const input = document.getElementById('import-table');
  document.getElementById('import-table-button').addEventListener('click', () => input.click());
  input.addEventListener('change', (event) => {
    if (event.target.files[0]) ImportTable(event.target.files[0]).then(() => (event.target.value = ''));
  });
});
