// The Import table button: a C table, array, GFX header or PNG picture read by raskelt-cli's
// --import into a project, which the page then opens as it opens an imported project; and the
// same file given again for settings that were imported from it.
'use strict';

// What --import may be told beside the file, from raskelt-cli's table of them: option name -> field.
const ImportFields = new Map();
let ImportOptions = [];

function BuildImportChoices(table) {
  ImportOptions = table;
  const box = document.getElementById('import-choices');
  box.replaceChildren(...table.map((option) => FieldFor(option, ImportFields, () => {})));
}

function SetImportChoice(name, value) {
  const field = ImportFields.get(name);
  if (field) field.value = value;
}

// The --import options of the choices made, [[option, value]]; the ones left empty are not given.
function ImportChoices() {
  return ImportOptions.map((option) => [option.name, ImportFields.get(option.name).value.trim()])
    .filter(([, value]) => value !== '');
}

// The file imported with the choices into a project: {values} (as RaskeltProjectOptions spells
// them; null when it failed) and raskelt-cli's lines and status.
async function ImportedValues(file, choices) {
  // Beside the user's own files, under a name of its own.
  const name = '.import/' + file.name.replace(/[^A-Za-z0-9._-]/g, '_');
  const project = '.import/imported.json';
  await Post('file', {name, bytes: new Uint8Array(await file.arrayBuffer())});
  const args = ['--import', name].concat(...choices.map(([option, value]) => ['--' + option, value]));
  const result = await Job('run', {args: args.concat(['--save-project', project]), expected: [project]});
  const lines = result.lines.map((line) => line.split(name).join(file.name));
  const values = result.status === 0 && result.files[project] ? await ProjectValues(result.files[project]) : null;
  return {values, lines, status: result.status};
}

async function ImportTable(file) {
  try {
    const choices = ImportChoices();
    const {values, lines, status} = await ImportedValues(file, choices);
    if (values) ApplyProject(values, {name: SafeName(file.name), choices});
    // Said once the settings are in, which clears the results of the old ones.
    ShowLines(lines, status);
  } catch (error) {
    ShowFailure(error);
  }
}

// The file the settings' glyph edits were imported from, given again: the edits come back as the
// same choices read them; the other settings stay as they are.
async function GiveImported(file) {
  try {
    const {values, lines, status} = await ImportedValues(file, imported.choices);
    if (values) {
      TakeNeeded(SafeName(file.name), ['import']);
      SetField('glyphs', values.glyphs || []);
      ShowNeeded();
      SettingsChanged();
    }
    ShowLines(lines, status);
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
