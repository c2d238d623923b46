<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QFontDialog</name>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>Wr&amp;iting System</source>
        <translation>Schriftsyst&amp;em</translation>
    </message>
</context>
<context>
    <name>Raskelt::CoreText</name>
    <message>
        <source>Unable to Create File</source>
        <translation>Datei kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Unable to Write File</source>
        <translation>Datei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>its folder &apos;{folder}&apos; does not exist</source>
        <translation>ihr Ordner &apos;{folder}&apos; existiert nicht</translation>
    </message>
    <message>
        <source>its folder &apos;{folder}&apos; exists, but the file cannot be created there: {reason}</source>
        <translation>ihr Ordner &apos;{folder}&apos; existiert, aber die Datei kann dort nicht angelegt werden: {reason}</translation>
    </message>
    <message>
        <source>its folder &apos;{folder}&apos; is not writable, so it cannot be replaced through a temporary file</source>
        <translation>ihr Ordner &apos;{folder}&apos; ist nicht beschreibbar, daher kann sie nicht über eine temporäre Datei ersetzt werden</translation>
    </message>
    <message numerus="yes">
        <source>{font} lacks {count:code|codes} {codes} (drawn as its missing glyph)</source>
        <translation>
            <numerusform>{font} fehlt Code {codes} (als sein Ersatzzeichen gezeichnet)</numerusform>
            <numerusform>{font} fehlen die Codes {codes} (als sein Ersatzzeichen gezeichnet)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>{font} and its fallbacks lack {count:code|codes} {codes} (drawn as its missing glyph)</source>
        <translation>
            <numerusform>{font} und seinen Ersatzschriften fehlt Code {codes} (als sein Ersatzzeichen gezeichnet)</numerusform>
            <numerusform>{font} und seinen Ersatzschriften fehlen die Codes {codes} (als sein Ersatzzeichen gezeichnet)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ink of {count:code|codes} {codes} {count:is|are} cut at the left edge of the cell</source>
        <translation>
            <numerusform>Die Tinte von Code {codes} wird am linken Rand der Zelle abgeschnitten</numerusform>
            <numerusform>Die Tinte der Codes {codes} wird am linken Rand der Zelle abgeschnitten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ink of {count:code|codes} {codes} {count:is|are} cut at the right edge of the cell</source>
        <translation>
            <numerusform>Die Tinte von Code {codes} wird am rechten Rand der Zelle abgeschnitten</numerusform>
            <numerusform>Die Tinte der Codes {codes} wird am rechten Rand der Zelle abgeschnitten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ink of {count:code|codes} {codes} {count:is|are} cut at the top edge of the cell</source>
        <translation>
            <numerusform>Die Tinte von Code {codes} wird am oberen Rand der Zelle abgeschnitten</numerusform>
            <numerusform>Die Tinte der Codes {codes} wird am oberen Rand der Zelle abgeschnitten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ink of {count:code|codes} {codes} {count:is|are} cut at the bottom edge of the cell</source>
        <translation>
            <numerusform>Die Tinte von Code {codes} wird am unteren Rand der Zelle abgeschnitten</numerusform>
            <numerusform>Die Tinte der Codes {codes} wird am unteren Rand der Zelle abgeschnitten</numerusform>
        </translation>
    </message>
    <message>
        <source>Font family not installed: {family}</source>
        <translation>Schriftfamilie nicht installiert: {family}</translation>
    </message>
    <message>
        <source>Font family not installed: {family} (did you mean &quot;{nearest}&quot;?)</source>
        <translation>Schriftfamilie nicht installiert: {family} (meinten Sie „{nearest}“?)</translation>
    </message>
    <message>
        <source>Font family not installed: {family} (a font file? give it with --font-file)</source>
        <translation>Schriftfamilie nicht installiert: {family} (eine Schriftdatei? Geben Sie sie mit --font-file an)</translation>
    </message>
    <message>
        <source>Unable to find the style</source>
        <translation>Der Schriftschnitt wurde nicht gefunden</translation>
    </message>
    <message>
        <source>&apos;{style}&apos; is none of its styles ({styles})</source>
        <translation>„{style}“ ist keiner ihrer Schnitte ({styles})</translation>
    </message>
    <message>
        <source>Unable to read font file</source>
        <translation>Schriftdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unable to size font</source>
        <translation>Schriftgröße kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>Unable to convert the range</source>
        <translation>Der Bereich kann nicht umgewandelt werden</translation>
    </message>
    <message>
        <source>wrote {file}: {size} picture of {cell} pixel cells, {scale} screen pixels a bit</source>
        <translation>{file} geschrieben: Bild von {size} aus Zellen von {cell} Pixeln, {scale} Bildschirmpixel je Bit</translation>
    </message>
    <message>
        <source>wrote {file}: {size} picture of the sample text in {cell} pixel cells, {scale} screen pixels a bit</source>
        <translation>{file} geschrieben: Bild von {size} des Beispieltexts in Zellen von {cell} Pixeln, {scale} Bildschirmpixel je Bit</translation>
    </message>
    <message>
        <source>{codes} from {font}</source>
        <translation>{codes} aus {font}</translation>
    </message>
    <message>
        <source>{role:text} is {other:text}</source>
        <translation>{role:text} ist {other:text}</translation>
    </message>
    <message>
        <source>{role:text} is {other:text} {path}</source>
        <translation>{role:text} ist {other:text} {path}</translation>
    </message>
    <message>
        <source>{role:text} is {other:text} on standard input</source>
        <translation>{role:text} ist {other:text} auf der Standardeingabe</translation>
    </message>
    <message>
        <source>Unable to resolve the path</source>
        <translation>Der Pfad kann nicht aufgelöst werden</translation>
    </message>
    <message>
        <source>cannot read the project</source>
        <translation>das Projekt kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>too large for a project (over {size} MiB)</source>
        <translation>zu groß für ein Projekt (über {size} MiB)</translation>
    </message>
    <message>
        <source>a NUL byte at line {line}, column {column} (a project is JSON text only)</source>
        <translation>ein NUL-Byte in Zeile {line}, Spalte {column} (ein Projekt ist reiner JSON-Text)</translation>
    </message>
    <message>
        <source>syntax error at line {line}, column {column}: {detail}</source>
        <translation>Syntaxfehler in Zeile {line}, Spalte {column}: {detail}</translation>
    </message>
    <message>
        <source>a number is too large for JSON</source>
        <translation>eine Zahl ist zu groß für JSON</translation>
    </message>
    <message>
        <source>a project is a JSON object of settings, not {value}</source>
        <translation>ein Projekt ist ein JSON-Objekt aus Einstellungen, nicht {value}</translation>
    </message>
    <message>
        <source>a list or object of more than {limit} items (no setting takes more)</source>
        <translation>eine Liste oder ein Objekt mit mehr als {limit} Einträgen (keine Einstellung nimmt mehr)</translation>
    </message>
    <message>
        <source>more than {limit} values (no project needs more)</source>
        <translation>mehr als {limit} Werte (kein Projekt braucht mehr)</translation>
    </message>
    <message>
        <source>lists or objects nested deeper than {limit} levels (no setting needs more)</source>
        <translation>Listen oder Objekte, tiefer als {limit} Ebenen verschachtelt (keine Einstellung braucht mehr)</translation>
    </message>
    <message>
        <source>unknown key {key}</source>
        <translation>unbekannter Schlüssel {key}</translation>
    </message>
    <message>
        <source>unknown key {key} (did you mean &quot;{nearest}&quot;?)</source>
        <translation>unbekannter Schlüssel {key} (meinten Sie „{nearest}“?)</translation>
    </message>
    <message>
        <source>{key} is given twice</source>
        <translation>{key} ist doppelt angegeben</translation>
    </message>
    <message>
        <source>use either &quot;{key}&quot; or &quot;{second}&quot;, not both</source>
        <translation>entweder „{key}“ oder „{second}“ angeben, nicht beides</translation>
    </message>
    <message>
        <source>&quot;{key}&quot; takes {takes:core}, not {value}</source>
        <translation>„{key}“ erwartet {takes:core}, nicht {value}</translation>
    </message>
    <message>
        <source>the &quot;{key}&quot; setting is not UTF-8 text, which a project cannot hold</source>
        <translation>die Einstellung „{key}“ ist kein UTF-8-Text und kann daher nicht in einem Projekt stehen</translation>
    </message>
    <message>
        <source>&quot;glyphs&quot;: {problem:core}</source>
        <translation>„glyphs“: {problem:core}</translation>
    </message>
    <message>
        <source>&quot;glyphs&quot;: glyph {code} takes an array of rows of # and ., not {value}</source>
        <translation>„glyphs“: Glyphe {code} erwartet ein Array von Zeilen aus # und ., nicht {value}</translation>
    </message>
    <message>
        <source>&quot;glyphs&quot;: glyph {code} is given twice</source>
        <translation>„glyphs“: Glyphe {code} ist doppelt angegeben</translation>
    </message>
    <message>
        <source>more than {limit} fallbacks (give at most {most})</source>
        <translation>mehr als {limit} Ersatzschriften (höchstens {most} angeben)</translation>
    </message>
    <message>
        <source>invalid flag {value} (use true or false)</source>
        <translation>ungültiger Schalter {value} (true oder false angeben)</translation>
    </message>
    <message>
        <source>unknown hinting {value} (use native, auto or none)</source>
        <translation>unbekanntes Hinting {value} (native, auto oder none angeben)</translation>
    </message>
    <message>
        <source>invalid code {value} (use decimal or 0x hex)</source>
        <translation>ungültiger Code {value} (dezimal oder hexadezimal mit 0x angeben)</translation>
    </message>
    <message>
        <source>code {value} is outside 0x20..0xFF</source>
        <translation>Code {value} liegt außerhalb von 0x20..0xFF</translation>
    </message>
    <message>
        <source>invalid range {value} (use FIRST-LAST)</source>
        <translation>ungültiger Bereich {value} (als ERSTER-LETZTER angeben)</translation>
    </message>
    <message>
        <source>invalid range {value}: {problem:core}</source>
        <translation>ungültiger Bereich {value}: {problem:core}</translation>
    </message>
    <message>
        <source>range {value} is reversed</source>
        <translation>Bereich {value} ist umgekehrt</translation>
    </message>
    <message>
        <source>invalid embolden {value} (use pixels 0..2, e.g. 0.25)</source>
        <translation>ungültige Verstärkung {value} (Pixel von 0 bis 2 angeben, z. B. 0,25)</translation>
    </message>
    <message>
        <source>embolden {value} is outside 0..2</source>
        <translation>Verstärkung {value} liegt außerhalb von 0..2</translation>
    </message>
    <message>
        <source>invalid display {value} (use WxH, e.g. 128x64)</source>
        <translation>ungültiges Display {value} (als BxH angeben, z. B. 128x64)</translation>
    </message>
    <message>
        <source>invalid display {value}: {problem:core}</source>
        <translation>ungültiges Display {value}: {problem:core}</translation>
    </message>
    <message>
        <source>invalid cell {value} (use WxH, e.g. 8x12)</source>
        <translation>ungültige Zelle {value} (als BxH angeben, z. B. 8x12)</translation>
    </message>
    <message>
        <source>invalid cell {value}: {problem:core}</source>
        <translation>ungültige Zelle {value}: {problem:core}</translation>
    </message>
    <message>
        <source>invalid map {value} (use SLOTS=U+XXXX)</source>
        <translation>ungültige Abbildung {value} (als CODES=U+XXXX angeben)</translation>
    </message>
    <message>
        <source>invalid map {value}: {problem:core}</source>
        <translation>ungültige Abbildung {value}: {problem:core}</translation>
    </message>
    <message>
        <source>invalid character {value} in the map {map} (use U+XXXX)</source>
        <translation>ungültiges Zeichen {value} in der Abbildung {map} (als U+XXXX angeben)</translation>
    </message>
    <message>
        <source>the map {map} reaches {character}, which is no character (use U+0001..U+10FFFF without U+D800..U+DFFF)</source>
        <translation>die Abbildung {map} reicht bis {character}, und das ist kein Zeichen (U+0001..U+10FFFF ohne U+D800..U+DFFF verwenden)</translation>
    </message>
    <message>
        <source>comment {value} is no comment line (start it with // and keep it to one line)</source>
        <translation>Kommentar {value} ist keine Kommentarzeile (mit // beginnen und auf einer Zeile halten)</translation>
    </message>
    <message>
        <source>the file name is empty</source>
        <translation>der Dateiname ist leer</translation>
    </message>
    <message>
        <source>&apos;{path}&apos; names a directory, not a file</source>
        <translation>„{path}“ bezeichnet einen Ordner, keine Datei</translation>
    </message>
    <message>
        <source>&apos;{path}&apos; has no name before its first full stop</source>
        <translation>„{path}“ hat keinen Namen vor seinem ersten Punkt</translation>
    </message>
    <message>
        <source>symbol &apos;{symbol}&apos; {fault:core} (use {rule:core})</source>
        <translation>das Symbol „{symbol}“ {fault:core} (verwenden Sie {rule:core})</translation>
    </message>
    <message>
        <source>symbol &apos;{symbol}&apos; {fault:core} (use a C identifier)</source>
        <translation>das Symbol „{symbol}“ {fault:core} (verwenden Sie einen C-Bezeichner)</translation>
    </message>
    <message>
        <source>an ASCII letter or &apos;_&apos;, then letters, digits or &apos;_&apos;; not beginning with two &apos;_&apos; or with &apos;_&apos; and a capital; no C keyword, no xdata, xmem or root, and none of the predefined macros {macros}</source>
        <translation>einen ASCII-Buchstaben oder „_“, dann Buchstaben, Ziffern oder „_“; nicht mit zwei „_“ oder mit „_“ und einem Großbuchstaben am Anfang; kein C-Schlüsselwort, nicht xdata, xmem oder root und keines der vordefinierten Makros {macros}</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>begins with a digit</source>
        <translation>beginnt mit einer Ziffer</translation>
    </message>
    <message>
        <source>holds a character other than an ASCII letter, digit or &apos;_&apos;</source>
        <translation>enthält ein anderes Zeichen als ASCII-Buchstaben, Ziffern oder „_“</translation>
    </message>
    <message>
        <source>is a storage word of the generated file</source>
        <translation>ist ein Speicherwort der erzeugten Datei</translation>
    </message>
    <message>
        <source>is a C keyword</source>
        <translation>ist ein C-Schlüsselwort</translation>
    </message>
    <message>
        <source>is reserved to C (it begins with two &apos;_&apos; or with &apos;_&apos; and a capital)</source>
        <translation>ist für C reserviert (es beginnt mit zwei „_“ oder mit „_“ und einem Großbuchstaben)</translation>
    </message>
    <message>
        <source>is a macro that C compilers predefine</source>
        <translation>ist ein Makro, das C-Compiler vordefinieren</translation>
    </message>
    <message>
        <source>invalid {what:value} &apos;{value}&apos; (use whole {unit:value} {bounds})</source>
        <translation>{what:value}: ungültiger Wert &apos;{value}&apos; (ganze {unit:value} {bounds} angeben)</translation>
    </message>
    <message>
        <source>{what:value} &apos;{value}&apos; is outside {bounds}</source>
        <translation>{what:value}: &apos;{value}&apos; liegt außerhalb von {bounds}</translation>
    </message>
    <message>
        <source>unknown {what:value} &apos;{value}&apos; (use {names:core})</source>
        <translation>{what:value}: unbekannter Wert &apos;{value}&apos; ({names:core} angeben)</translation>
    </message>
    <message>
        <source>empty {what:value}</source>
        <translation>{what:value} ist leer</translation>
    </message>
    <message>
        <source>size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>pixel size</source>
        <translation>Pixelgröße</translation>
    </message>
    <message>
        <source>threshold</source>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>display width</source>
        <translation>Displaybreite</translation>
    </message>
    <message>
        <source>display height</source>
        <translation>Displayhöhe</translation>
    </message>
    <message>
        <source>cell width</source>
        <translation>Zellbreite</translation>
    </message>
    <message>
        <source>cell height</source>
        <translation>Zellhöhe</translation>
    </message>
    <message>
        <source>zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>levels</source>
        <translation>Stufen</translation>
    </message>
    <message>
        <source>times</source>
        <translation>Vielfache</translation>
    </message>
    <message>
        <source>mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>storage</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>strings range</source>
        <translation>Textbereich</translation>
    </message>
    <message>
        <source>charset</source>
        <translation>Zeichensatz</translation>
    </message>
    <message>
        <source>landscape or portrait</source>
        <translation>landscape oder portrait</translation>
    </message>
    <message>
        <source>xmem or root</source>
        <translation>xmem oder root</translation>
    </message>
    <message>
        <source>keep or pack</source>
        <translation>keep oder pack</translation>
    </message>
    <message>
        <source>font family</source>
        <translation>Schriftfamilie</translation>
    </message>
    <message>
        <source>font file name</source>
        <translation>Name der Schriftdatei</translation>
    </message>
    <message>
        <source>output file name</source>
        <translation>Name der Ausgabedatei</translation>
    </message>
    <message>
        <source>preview file name</source>
        <translation>Name der Vorschaudatei</translation>
    </message>
    <message>
        <source>fallback family</source>
        <translation>Ersatzschriftfamilie</translation>
    </message>
    <message>
        <source>fallback file name</source>
        <translation>Name der Ersatzschriftdatei</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>Beispieltext</translation>
    </message>
    <message>
        <source>strings file name</source>
        <translation>Name der Textdatei</translation>
    </message>
    <message>
        <source>header file name</source>
        <translation>Name der Header-Datei</translation>
    </message>
    <message>
        <source>{file}:{line}:{column}: {problem:core}</source>
        <translation>{file}:{line}:{column}: {problem:core}</translation>
    </message>
    <message>
        <source>Unable to read the strings file</source>
        <translation>Die Textdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>standard input is no strings file: name the file</source>
        <translation>die Standardeingabe ist keine Textdatei: Nennen Sie die Datei</translation>
    </message>
    <message>
        <source>larger than {size} MiB</source>
        <translation>größer als {size} MiB</translation>
    </message>
    <message>
        <source>unknown escape &apos;\{escape}&apos; (use \n \t \\ \&quot; or \xNN)</source>
        <translation>unbekannte Escape-Folge &apos;\{escape}&apos; (\n \t \\ \&quot; oder \xNN verwenden)</translation>
    </message>
    <message>
        <source>the name &apos;{name}&apos; {fault:core} (a name is a C identifier)</source>
        <translation>der Name „{name}“ {fault:core} (ein Name ist ein C-Bezeichner)</translation>
    </message>
    <message>
        <source>expected &apos;=&apos; after the name {name}</source>
        <translation>„=“ nach dem Namen {name} erwartet</translation>
    </message>
    <message>
        <source>the msgctxt &apos;{name}&apos; {fault:core} (it names the macro: a C identifier)</source>
        <translation>der msgctxt „{name}“ {fault:core} (er benennt das Makro: ein C-Bezeichner)</translation>
    </message>
    <message>
        <source>{where}:1: {name} is given twice (first at {first})</source>
        <translation>{where}:1: {name} ist doppelt angegeben (zuerst bei {first})</translation>
    </message>
    <message>
        <source>{where}: {character} is not in {font}</source>
        <translation>{where}: {character} ist nicht in {font}</translation>
    </message>
    <message>
        <source>{where}: {character} is in neither {font} nor its fallbacks</source>
        <translation>{where}: {character} ist weder in {font} noch in ihren Ersatzschriften</translation>
    </message>
    <message>
        <source>a backslash ends the line (write \\ for one)</source>
        <translation>ein Backslash beendet die Zeile (für einen \\ schreiben)</translation>
    </message>
    <message>
        <source>\x takes two hex digits (\x80)</source>
        <translation>\x erwartet zwei Hexadezimalziffern (\x80)</translation>
    </message>
    <message>
        <source>\x00 cannot be in a string (it would end it)</source>
        <translation>\x00 darf nicht in einem Text stehen (es würde ihn beenden)</translation>
    </message>
    <message>
        <source>a NUL byte cannot be in a string</source>
        <translation>ein NUL-Byte darf nicht in einem Text stehen</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>kein UTF-8-Text</translation>
    </message>
    <message>
        <source>a NUL byte cannot be in a strings file</source>
        <translation>ein NUL-Byte darf nicht in einer Textdatei stehen</translation>
    </message>
    <message>
        <source>a name is missing before &apos;=&apos;</source>
        <translation>vor „=“ fehlt ein Name</translation>
    </message>
    <message>
        <source>an entry needs a msgctxt, a C identifier that names its macro</source>
        <translation>ein Eintrag braucht einen msgctxt, einen C-Bezeichner, der sein Makro benennt</translation>
    </message>
    <message>
        <source>expected msgctxt, msgid, msgstr or a quoted string</source>
        <translation>msgctxt, msgid, msgstr oder ein Text in Anführungszeichen erwartet</translation>
    </message>
    <message>
        <source>a string must follow msgctxt, msgid or msgstr</source>
        <translation>auf msgctxt, msgid oder msgstr muss ein Text folgen</translation>
    </message>
    <message>
        <source>expected a quoted string</source>
        <translation>ein Text in Anführungszeichen erwartet</translation>
    </message>
    <message>
        <source>the string is not closed with &apos;&quot;&apos;</source>
        <translation>der Text ist nicht mit „&quot;“ abgeschlossen</translation>
    </message>
    <message>
        <source>nothing may follow the closing &apos;&quot;&apos;</source>
        <translation>nach dem schließenden „&quot;“ darf nichts folgen</translation>
    </message>
    <message>
        <source>Unable to import the file</source>
        <translation>Die Datei kann nicht importiert werden</translation>
    </message>
    <message>
        <source>line {line}: {problem:core}</source>
        <translation>Zeile {line}: {problem:core}</translation>
    </message>
    <message>
        <source>unknown import format &apos;{value}&apos; (use raskelt, array, gfx or picture)</source>
        <translation>unbekanntes Importformat „{value}“ (raskelt, array, gfx oder picture angeben)</translation>
    </message>
    <message>
        <source>unknown layout &apos;{value}&apos; (use landscape, portrait, rows-lsb or columns-msb)</source>
        <translation>unbekannte Anordnung „{value}“ (landscape, portrait, rows-lsb oder columns-msb angeben)</translation>
    </message>
    <message>
        <source>the file is neither a C table, array or GFX header nor a PNG picture</source>
        <translation>die Datei ist weder eine C-Tabelle, ein Array oder ein GFX-Header noch ein PNG-Bild</translation>
    </message>
    <message numerus="yes">
        <source>{file} is read as {format} ({how:core}), which takes {takes}: {options} {count:does|do} not apply to it</source>
        <translation>
            <numerusform>{file} wird als {format} gelesen ({how:core}), das {takes} nimmt: {options} gilt dafür nicht</numerusform>
            <numerusform>{file} wird als {format} gelesen ({how:core}), das {takes} nimmt: {options} gelten dafür nicht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>{file} is read as {format} ({how:core}), which states its cell, codes and layout itself: {options} {count:does|do} not apply to it</source>
        <translation>
            <numerusform>{file} wird als {format} gelesen ({how:core}), das Zelle, Codes und Anordnung selbst angibt: {options} gilt dafür nicht</numerusform>
            <numerusform>{file} wird als {format} gelesen ({how:core}), das Zelle, Codes und Anordnung selbst angibt: {options} gelten dafür nicht</numerusform>
        </translation>
    </message>
    <message>
        <source>guessed from its content: name another with --import-format</source>
        <translation>aus dem Inhalt erraten: Nennen Sie ein anderes mit --import-format</translation>
    </message>
    <message>
        <source>as --import-format names it</source>
        <translation>wie --import-format es nennt</translation>
    </message>
    <message>
        <source>a plain array does not say its cell (give it, e.g. 8x8)</source>
        <translation>ein einfaches Array nennt seine Zelle nicht (geben Sie sie an, z. B. 8x8)</translation>
    </message>
    <message>
        <source>no array initializer (&apos;= {&apos;) in the file</source>
        <translation>kein Array-Initialisierer („= {“) in der Datei</translation>
    </message>
    <message>
        <source>the array holds no glyph</source>
        <translation>das Array enthält keine Glyphe</translation>
    </message>
    <message>
        <source>none of its {glyphs} glyphs has a code within 0x20..0xFF</source>
        <translation>keine seiner {glyphs} Glyphen hat einen Code in 0x20..0xFF</translation>
    </message>
    <message>
        <source>no GFXfont in the file</source>
        <translation>kein GFXfont in der Datei</translation>
    </message>
    <message>
        <source>no GFXglyph array in the file</source>
        <translation>kein GFXglyph-Array in der Datei</translation>
    </message>
    <message>
        <source>none of its glyphs has a code within 0x20..0xFF</source>
        <translation>keine seiner Glyphen hat einen Code in 0x20..0xFF</translation>
    </message>
    <message>
        <source>the PNG decoder could not start</source>
        <translation>der PNG-Decoder konnte nicht starten</translation>
    </message>
    <message>
        <source>the picture&apos;s pixels pass its palette</source>
        <translation>die Pixel des Bildes gehen über seine Palette hinaus</translation>
    </message>
    <message>
        <source>a picture does not say its cell (give it, e.g. 8x12)</source>
        <translation>ein Bild nennt seine Zelle nicht (geben Sie sie an, z. B. 8x12)</translation>
    </message>
    <message>
        <source>the table has no {key} line</source>
        <translation>die Tabelle hat keine {key}-Zeile</translation>
    </message>
    <message>
        <source>the table has no opening &apos;{&apos; after its header</source>
        <translation>die Tabelle hat nach ihrem Kopf keine öffnende „{“</translation>
    </message>
    <message>
        <source>the table&apos;s &apos;}&apos; is not followed by &apos;;&apos;</source>
        <translation>auf die „}“ der Tabelle folgt kein „;“</translation>
    </message>
    <message>
        <source>a &apos;,&apos; without an item before it</source>
        <translation>ein „,“ ohne Eintrag davor</translation>
    </message>
    <message numerus="yes">
        <source>wrote {file}: {cell} pixel cell, {glyphs:number} {count:glyph|glyphs}, {bytes:number} table bytes</source>
        <translation>
            <numerusform>{file} geschrieben: Zelle von {cell} Pixeln, {glyphs} Glyphe, {bytes} Tabellenbytes</numerusform>
            <numerusform>{file} geschrieben: Zelle von {cell} Pixeln, {glyphs} Glyphen, {bytes} Tabellenbytes</numerusform>
        </translation>
    </message>
    <message>
        <source>wrote the project {path}</source>
        <translation>Projekt {path} geschrieben</translation>
    </message>
    <message numerus="yes">
        <source>{count:code|codes} {codes} of the range {count:has|have} no glyph of those given in the {cell} pixel cell ({glyphs}), and no font is named to draw {count:it|them}: name one with --font or --font-file, or keep the range to those glyphs</source>
        <translation>
            <numerusform>Code {codes} des Bereichs hat keines der in der {cell}-Pixel-Zelle gegebenen Zeichen ({glyphs}), und keine Schrift ist genannt, ihn zu zeichnen: Nennen Sie eine mit --font oder --font-file, oder beschränken Sie den Bereich auf diese Zeichen</numerusform>
            <numerusform>Die Codes {codes} des Bereichs haben keines der in der {cell}-Pixel-Zelle gegebenen Zeichen ({glyphs}), und keine Schrift ist genannt, sie zu zeichnen: Nennen Sie eine mit --font oder --font-file, oder beschränken Sie den Bereich auf diese Zeichen</numerusform>
        </translation>
    </message>
    <message>
        <source>wrote {file}: the declaration of the table {symbol}, without strings</source>
        <translation>{file} geschrieben: die Deklaration der Tabelle {symbol}, ohne Strings</translation>
    </message>
    <message>
        <source>the header declares the table: name it with -o FILE or --symbol</source>
        <translation>der Header deklariert die Tabelle: Benennen Sie sie mit -o DATEI oder --symbol</translation>
    </message>
    <message>
        <source>the dependency file cannot name this file</source>
        <translation>die Abhängigkeitsdatei kann diese Datei nicht nennen</translation>
    </message>
    <message>
        <source>invalid glyph edit &apos;{entry}&apos; (use CODE=ROW/ROW/...)</source>
        <translation>ungültige Glyphenbearbeitung „{entry}“ (als CODE=ZEILE/ZEILE/... angeben)</translation>
    </message>
    <message>
        <source>glyph {code} is given twice</source>
        <translation>Glyphe {code} ist doppelt angegeben</translation>
    </message>
    <message>
        <source>glyph {code}: row {row} holds {character} (use # for ink and . for blank)</source>
        <translation>Glyphe {code}: Zeile {row} enthält {character} (# für Tinte und . für leer verwenden)</translation>
    </message>
    <message>
        <source>Font family not installed: {family} (did you mean {split}?)</source>
        <translation>Schriftfamilie nicht installiert: {family} (meinten Sie {split}?)</translation>
    </message>
    <message>
        <source>Font family not installed: {family} (installed: {families}; --list-fonts lists them all)</source>
        <translation>Schriftfamilie nicht installiert: {family} (installiert: {families}; --list-fonts listet alle auf)</translation>
    </message>
    <message>
        <source>Font family not installed: {family} (fontconfig would give &quot;{substitute}&quot; instead; --list-fonts lists the installed families)</source>
        <translation>Schriftfamilie nicht installiert: {family} (fontconfig würde stattdessen „{substitute}“ nehmen; --list-fonts listet die installierten Familien auf)</translation>
    </message>
    <message>
        <source>Unable to load the fontconfig configuration</source>
        <translation>Die fontconfig-Konfiguration kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Out of memory while looking up a font</source>
        <translation>Kein Speicher mehr beim Suchen einer Schrift</translation>
    </message>
    <message>
        <source>Out of memory while listing fonts</source>
        <translation>Kein Speicher mehr beim Auflisten der Schriften</translation>
    </message>
    <message>
        <source>Unable to draw the picture</source>
        <translation>Das Bild kann nicht gezeichnet werden</translation>
    </message>
    <message>
        <source>PNG encoder failed</source>
        <translation>PNG-Encoder fehlgeschlagen</translation>
    </message>
    <message>
        <source>PNG encoder: out of memory</source>
        <translation>PNG-Encoder: kein Speicher mehr</translation>
    </message>
    <message>
        <source>the picture is incomplete after an earlier error</source>
        <translation>das Bild ist nach einem früheren Fehler unvollständig</translation>
    </message>
    <message>
        <source>Code page not available: UTF-8</source>
        <translation>Codepage nicht verfügbar: UTF-8</translation>
    </message>
    <message>
        <source>{font} is a bitmap font: hinting, threshold and embolden do not apply</source>
        <translation>{font} ist eine Bitmap-Schrift: Hinting, Schwelle und Verstärkung gelten nicht</translation>
    </message>
    <message>
        <source>{font} has no Unicode map: its codes are the font&apos;s own encoding, and the charset {charset} does not apply</source>
        <translation>{font} hat keine Unicode-Zuordnung: ihre Codes sind die eigene Kodierung der Schrift, und der Zeichensatz {charset} gilt nicht</translation>
    </message>
    <message>
        <source>{where} is {width} pixels wide, wider than the {display} display</source>
        <translation>{where} ist {width} Pixel breit, breiter als das Display von {display}</translation>
    </message>
    <message>
        <source>{where}: the header would define {name} twice, as a string and as the table or a character&apos;s code: rename the string</source>
        <translation>{where}: der Header würde {name} zweimal definieren, als Text und als Tabelle oder Code eines Zeichens: Benennen Sie den Text um</translation>
    </message>
    <message>
        <source>the range {range} holds no code</source>
        <translation>der Bereich {range} enthält keinen Code</translation>
    </message>
    <message>
        <source>the cell of {range} is {cell} pixels (no glyph advances the pen), which leaves no table</source>
        <translation>die Zelle von {range} ist {cell} Pixel groß (keine Glyphe rückt den Stift vor), damit bleibt keine Tabelle</translation>
    </message>
    <message>
        <source>Font file has no glyphs</source>
        <translation>Die Schriftdatei hat keine Glyphen</translation>
    </message>
    <message>
        <source>Font file has no usable sizes</source>
        <translation>Die Schriftdatei hat keine nutzbaren Größen</translation>
    </message>
    <message>
        <source>Unable to read file</source>
        <translation>Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>No font selected</source>
        <translation>Keine Schrift gewählt</translation>
    </message>
    <message>
        <source>Unable to start FreeType</source>
        <translation>FreeType kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Font family not installed: {family} (no fonts are installed here: give a font file)</source>
        <translation>Schriftfamilie nicht installiert: {family} (hier sind keine Schriften installiert: Geben Sie eine Schriftdatei an)</translation>
    </message>
    <message>
        <source>a family name</source>
        <translation>einen Familiennamen</translation>
    </message>
    <message>
        <source>a style name</source>
        <translation>einen Schnittnamen</translation>
    </message>
    <message>
        <source>a file name</source>
        <translation>einen Dateinamen</translation>
    </message>
    <message>
        <source>whole points 1..1000</source>
        <translation>ganze Punkte von 1 bis 1000</translation>
    </message>
    <message>
        <source>whole pixels 1..1333</source>
        <translation>ganze Pixel von 1 bis 1333</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true oder false</translation>
    </message>
    <message>
        <source>&quot;FIRST-LAST&quot; or one code, in decimal or 0x hex within 0x20..0xFF</source>
        <translation>„ERSTER-LETZTER“ oder einen Code, dezimal oder hexadezimal mit 0x, in 0x20..0xFF</translation>
    </message>
    <message>
        <source>a C identifier that is no keyword</source>
        <translation>einen C-Bezeichner, der kein Schlüsselwort ist</translation>
    </message>
    <message>
        <source>&quot;U+XXXX&quot; characters for codes within 0x20..0xFF</source>
        <translation>„U+XXXX“-Zeichen für Codes in 0x20..0xFF</translation>
    </message>
    <message>
        <source>a list of file names</source>
        <translation>eine Liste von Dateinamen</translation>
    </message>
    <message>
        <source>an object of codes (&quot;0x41&quot;) to arrays of rows of # and .</source>
        <translation>ein Objekt von Codes („0x41“) auf Arrays von Zeilen aus # und .</translation>
    </message>
    <message>
        <source>&quot;WxH&quot; pixels, 1..4096 each</source>
        <translation>„BxH“ Pixel, je 1..4096</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>einen Text</translation>
    </message>
    <message>
        <source>a list of comment lines starting with //</source>
        <translation>eine Liste von Kommentarzeilen, die mit // beginnen</translation>
    </message>
    <message>
        <source>native, auto or none</source>
        <translation>native, auto oder none</translation>
    </message>
    <message>
        <source>whole levels 1..255</source>
        <translation>ganze Stufen von 1 bis 255</translation>
    </message>
    <message>
        <source>pixels 0..2</source>
        <translation>Pixel von 0 bis 2</translation>
    </message>
    <message>
        <source>whole times 1..8</source>
        <translation>ganze Vielfache von 1 bis 8</translation>
    </message>
    <message>
        <source>the output</source>
        <translation>die Ausgabe</translation>
    </message>
    <message>
        <source>the header</source>
        <translation>der Header</translation>
    </message>
    <message>
        <source>the preview</source>
        <translation>die Vorschau</translation>
    </message>
    <message>
        <source>the saved project</source>
        <translation>das gespeicherte Projekt</translation>
    </message>
    <message>
        <source>the dependency file</source>
        <translation>die Abhängigkeitsdatei</translation>
    </message>
    <message>
        <source>the project file</source>
        <translation>die Projektdatei</translation>
    </message>
    <message>
        <source>the imported file</source>
        <translation>die importierte Datei</translation>
    </message>
    <message>
        <source>the font file</source>
        <translation>die Schriftdatei</translation>
    </message>
    <message>
        <source>the fallback file</source>
        <translation>die Ersatzschriftdatei</translation>
    </message>
    <message>
        <source>the strings file</source>
        <translation>die Textdatei</translation>
    </message>
    <message>
        <source>the fontconfig file</source>
        <translation>die fontconfig-Datei</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>die Standardausgabe</translation>
    </message>
    <message>
        <source>a list of family names (or {&quot;file&quot;: PATH})</source>
        <translation>eine Liste von Familiennamen (oder {&quot;file&quot;: PATH})</translation>
    </message>
    <message numerus="yes">
        <source>{n:number} {count:code|codes}</source>
        <translation>
            <numerusform>{n} Code</numerusform>
            <numerusform>{n} Codes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>{n:number} {count:is|are} free</source>
        <translation>
            <numerusform>{n} ist frei</numerusform>
            <numerusform>{n} sind frei</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>{n:number} {count:string|strings}</source>
        <translation>
            <numerusform>{n} Zeichenkette</numerusform>
            <numerusform>{n} Zeichenketten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>{n:number} {count:placed character|placed characters}</source>
        <translation>
            <numerusform>{n} platziertes Zeichen</numerusform>
            <numerusform>{n} platzierte Zeichen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>{n:number} {count:pixel|pixels}</source>
        <translation>
            <numerusform>{n} Pixel</numerusform>
            <numerusform>{n} Pixel</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>{n:number} {count:glyph|glyphs}</source>
        <translation>
            <numerusform>{n} Glyphe</numerusform>
            <numerusform>{n} Glyphen</numerusform>
        </translation>
    </message>
    <message>
        <source>{where}: no free code for {character} in the range {range}: the strings need {needed:core} for characters the range lacks, {free:core}</source>
        <translation>{where}: kein freier Code für {character} im Bereich {range}: die Zeichenketten brauchen {needed:core} für Zeichen, die dem Bereich fehlen, {free:core}</translation>
    </message>
    <message>
        <source>wrote {file}: {strings:core}, {placed:core}</source>
        <translation>{file} geschrieben: {strings:core}, {placed:core}</translation>
    </message>
    <message>
        <source>glyph {code}: row {row} is {width:core} wide, row 1 {first:core} (rows must be equally wide)</source>
        <translation>Glyphe {code}: Zeile {row} ist {width:core} breit, Zeile 1 {first:core} (alle Zeilen müssen gleich breit sein)</translation>
    </message>
    <message>
        <source>invalid glyph code {value} (use decimal or 0x hex)</source>
        <translation>ungültiger Glyphencode {value} (dezimal oder hexadezimal mit 0x angeben)</translation>
    </message>
    <message>
        <source>glyph code {value} is outside 0x20..0xFF</source>
        <translation>Glyphencode {value} liegt außerhalb von 0x20..0xFF</translation>
    </message>
    <message numerus="yes">
        <source>the edited {count:glyph|glyphs} of {count:code|codes} {codes} {count:is|are} not {cell} like the cell: placed at its top-left corner, cut or padded with blank</source>
        <translation>
            <numerusform>die bearbeitete Glyphe von Code {codes} ist nicht {cell} wie die Zelle: an ihre linke obere Ecke gesetzt, beschnitten oder leer aufgefüllt</numerusform>
            <numerusform>die bearbeiteten Glyphen der Codes {codes} sind nicht {cell} wie die Zelle: an ihre linke obere Ecke gesetzt, beschnitten oder leer aufgefüllt</numerusform>
        </translation>
    </message>
    <message>
        <source>{font} is drawn on a {grid}-pixel grid: {sizes} px draw it exactly</source>
        <translation>{font} ist auf einem Raster von {grid} Pixeln gezeichnet: {sizes} px geben sie genau wieder</translation>
    </message>
    <message>
        <source>{font} is drawn on an {grid}-pixel grid: {sizes} px draw it exactly</source>
        <translation>{font} ist auf einem Raster von {grid} Pixeln gezeichnet: {sizes} px geben sie genau wieder</translation>
    </message>
    <message>
        <source>{exact:core}, not {em} px (--pixel-grid takes {next} px)</source>
        <translation>{exact:core}, nicht {em} px (--pixel-grid nimmt {next} px)</translation>
    </message>
    <message>
        <source>{font} has no strike of {asked:core} and is converted at its own strike of {own:core}</source>
        <translation>{font} hat keine Bitmapgröße von {asked:core} und wird in seiner eigenen Größe von {own:core} umgewandelt</translation>
    </message>
    <message>
        <source>the fallback {font} has no strike of {asked:core} and is used at its own strike of {own:core}</source>
        <translation>die Ersatzschrift {font} hat keine Bitmapgröße von {asked:core} und wird in ihrer eigenen Größe von {own:core} verwendet</translation>
    </message>
    <message>
        <source>{pixels} pixels high</source>
        <translation>{pixels} Pixel hoch</translation>
    </message>
    <message>
        <source>{pixels} pixels ({points}pt)</source>
        <translation>{pixels} Pixel ({points} pt)</translation>
    </message>
    <message numerus="yes">
        <source>the map of {count:code|codes} {codes} lies outside the range {range} and is not written</source>
        <translation>
            <numerusform>die Zuordnung von Code {codes} liegt außerhalb des Bereichs {range} und wird nicht geschrieben</numerusform>
            <numerusform>die Zuordnung der Codes {codes} liegt außerhalb des Bereichs {range} und wird nicht geschrieben</numerusform>
        </translation>
    </message>
    <message>
        <source>the table to standard output</source>
        <translation>die Tabelle auf der Standardausgabe</translation>
    </message>
    <message>
        <source>the preview to standard output</source>
        <translation>die Vorschau auf der Standardausgabe</translation>
    </message>
    <message>
        <source>Conversion cancelled</source>
        <translation>Umwandlung abgebrochen</translation>
    </message>
    <message>
        <source>Unable to derive a symbol name from the file name</source>
        <translation>Aus dem Dateinamen lässt sich kein Symbolname ableiten</translation>
    </message>
    <message>
        <source>{reason:core}; already replaced: {placed}; left as they were: {old}</source>
        <translation>{reason:core}; schon ersetzt: {placed}; unverändert: {old}</translation>
    </message>
    <message>
        <source>needs more than {size} MB of memory</source>
        <translation>braucht mehr als {size} MB Speicher</translation>
    </message>
    <message>
        <source>out of memory {doing:core}</source>
        <translation>kein Speicher mehr beim {doing:core}</translation>
    </message>
    <message>
        <source>reading {file}</source>
        <translation>Lesen von {file}</translation>
    </message>
    <message>
        <source>importing {file}</source>
        <translation>Importieren von {file}</translation>
    </message>
    <message>
        <source>checking the files</source>
        <translation>Prüfen der Dateien</translation>
    </message>
    <message>
        <source>reading the strings</source>
        <translation>Lesen der Zeichenketten</translation>
    </message>
    <message>
        <source>writing the project {file}</source>
        <translation>Schreiben des Projekts {file}</translation>
    </message>
    <message>
        <source>looking for the font&apos;s pixel grid</source>
        <translation>Suchen des Pixelrasters der Schrift</translation>
    </message>
    <message>
        <source>opening the font {font}</source>
        <translation>Öffnen der Schrift {font}</translation>
    </message>
    <message>
        <source>checking the glyphs</source>
        <translation>Prüfen der Glyphen</translation>
    </message>
    <message>
        <source>writing the table {file}</source>
        <translation>Schreiben der Tabelle {file}</translation>
    </message>
    <message>
        <source>writing the table to standard output</source>
        <translation>Schreiben der Tabelle auf die Standardausgabe</translation>
    </message>
    <message>
        <source>measuring the glyphs</source>
        <translation>Messen der Glyphen</translation>
    </message>
    <message>
        <source>writing the header {file}</source>
        <translation>Schreiben des Headers {file}</translation>
    </message>
    <message>
        <source>drawing the sample text into {file}</source>
        <translation>Zeichnen des Beispieltexts in {file}</translation>
    </message>
    <message>
        <source>drawing the preview {file} at {size} pixels</source>
        <translation>Zeichnen der Vorschau {file} mit {size} Pixeln</translation>
    </message>
    <message>
        <source>writing the dependency file {file}</source>
        <translation>Schreiben der Abhängigkeitsdatei {file}</translation>
    </message>
    <message>
        <source>putting the files in place</source>
        <translation>Ersetzen der Dateien</translation>
    </message>
    <message>
        <source>Fallback: {problem:core}</source>
        <translation>Ersatzschrift: {problem:core}</translation>
    </message>
    <message>
        <source>Code page not available: {name}</source>
        <translation>Codeseite nicht verfügbar: {name}</translation>
    </message>
    <message>
        <source>glyph of code {code}: {problem:core}</source>
        <translation>Glyphe von Code {code}: {problem:core}</translation>
    </message>
    <message>
        <source>cell height of {pixels} pixels is out of range</source>
        <translation>die Zellhöhe von {pixels} Pixeln liegt außerhalb des Zulässigen</translation>
    </message>
    <message>
        <source>FreeType error {number}</source>
        <translation>FreeType-Fehler {number}</translation>
    </message>
    <message>
        <source>Font style not installed: {family} {style}</source>
        <translation>Schriftstil nicht installiert: {family} {style}</translation>
    </message>
    <message>
        <source>Font style not installed: {family} {style} (did you mean &quot;{nearest}&quot;?)</source>
        <translation>Schriftstil nicht installiert: {family} {style} (meinten Sie „{nearest}“?)</translation>
    </message>
    <message>
        <source>Font style not installed: {family} {style} ({family} has {styles})</source>
        <translation>Schriftstil nicht installiert: {family} {style} ({family} hat {styles})</translation>
    </message>
    <message>
        <source>Font style not installed: {family} {style} (did you mean &quot;{nearest}&quot;? {family} has {styles})</source>
        <translation>Schriftstil nicht installiert: {family} {style} (meinten Sie „{nearest}“? {family} hat {styles})</translation>
    </message>
    <message>
        <source>a row of its {cell} pixel cells {needs:core}</source>
        <translation>eine Reihe seiner Zellen von {cell} Pixeln {needs:core}</translation>
    </message>
    <message>
        <source>a row of its bits {needs:core}</source>
        <translation>eine Reihe seiner Bits {needs:core}</translation>
    </message>
    <message>
        <source>the bits of the sample text {needs:core}</source>
        <translation>die Bits des Beispieltexts {needs:core}</translation>
    </message>
    <message>
        <source>the sample text makes a picture of {size} pixels, more than the {most} pixels (8192 x 8192) that a picture may have</source>
        <translation>der Beispieltext ergibt ein Bild von {size} Pixeln, mehr als die {most} Pixel (8192 x 8192), die ein Bild haben darf</translation>
    </message>
    <message>
        <source>{names} or {last}</source>
        <translation>{names} oder {last}</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>ein Array</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>the file is too large to import: it {needs:core}</source>
        <translation>die Datei ist zu groß für den Import: sie {needs:core}</translation>
    </message>
    <message>
        <source>{glyphs} glyphs of {cell} pixels {needs:core}</source>
        <translation>{glyphs} Glyphen von {cell} Pixeln {needs:core}</translation>
    </message>
    <message>
        <source>the picture of {size} pixels {needs:core}</source>
        <translation>das Bild von {size} Pixeln {needs:core}</translation>
    </message>
    <message>
        <source>the picture is no PNG it can read ({detail})</source>
        <translation>das Bild ist kein lesbares PNG ({detail})</translation>
    </message>
    <message>
        <source>{size} cell</source>
        <translation>Zelle von {size}</translation>
    </message>
    <message>
        <source>{size} cell with a gap of {gap}</source>
        <translation>Zelle von {size} mit einem Abstand von {gap}</translation>
    </message>
    <message>
        <source>{columns} columns of a {cell:core} are not the width of the {size} picture</source>
        <translation>{columns} Spalten einer {cell:core} ergeben nicht die Breite des Bilds von {size}</translation>
    </message>
    <message>
        <source>a {cell:core} does not divide the width of the {size} picture</source>
        <translation>eine {cell:core} teilt die Breite des Bilds von {size} nicht</translation>
    </message>
    <message>
        <source>a {cell:core} does not divide the height of the {size} picture</source>
        <translation>eine {cell:core} teilt die Höhe des Bilds von {size} nicht</translation>
    </message>
    <message numerus="yes">
        <source>ink of {count:code|codes} {codes} lies outside the {cell} cell and is left out</source>
        <translation>
            <numerusform>die Tinte von Code {codes} liegt außerhalb der Zelle von {cell} und wird weggelassen</numerusform>
            <numerusform>die Tinte der Codes {codes} liegt außerhalb der Zelle von {cell} und wird weggelassen</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;{token}&apos; is no byte (use 0..255 as 0x41, 65, 0101, 0b1000001 or &apos;\x41&apos;)</source>
        <translation>„{token}“ ist kein Byte (0..255 angeben, als 0x41, 65, 0101, 0b1000001 oder &apos;\x41&apos;)</translation>
    </message>
    <message>
        <source>&apos;{token}&apos; is no byte (use 0..255, e.g. &apos;\x41&apos; or 0x41)</source>
        <translation>„{token}“ ist kein Byte (0..255 angeben, z. B. &apos;\x41&apos; oder 0x41)</translation>
    </message>
    <message>
        <source>&apos;{token}&apos; is no byte (0..255)</source>
        <translation>„{token}“ ist kein Byte (0..255)</translation>
    </message>
    <message>
        <source>&apos;{token}&apos; is no whole number</source>
        <translation>„{token}“ ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>a &apos;,&apos; is missing before &apos;{token}&apos;</source>
        <translation>vor „{token}“ fehlt ein „,“</translation>
    </message>
    <message>
        <source>the array of line {line} is not closed with &apos;}&apos;</source>
        <translation>die Liste aus Zeile {line} wird nicht mit „}“ geschlossen</translation>
    </message>
    <message>
        <source>the array ends {bytes} bytes into glyph {glyph}, which takes {each} bytes of {cell} pixels</source>
        <translation>die Liste endet {bytes} Bytes nach Beginn von Glyphe {glyph}, die {each} Bytes von {cell} Pixeln braucht</translation>
    </message>
    <message>
        <source>the {key} &apos;{value}&apos; is not 1..4096 Pixels</source>
        <translation>{key} „{value}“ ist nicht 1..4096 Pixels</translation>
    </message>
    <message>
        <source>the mode &apos;{value}&apos; is neither Landscape nor Portrait</source>
        <translation>der Modus „{value}“ ist weder Landscape noch Portrait</translation>
    </message>
    <message>
        <source>the Init line does not name the cell and range of the Width, Height and Range lines ({expected})</source>
        <translation>die Init-Zeile nennt nicht die Zelle und den Bereich der Zeilen Width, Height und Range ({expected})</translation>
    </message>
    <message>
        <source>the table ends without its closing &apos;};&apos;</source>
        <translation>die Tabelle endet ohne ihr schließendes „};“</translation>
    </message>
    <message>
        <source>the table ends after {done} of the {expected:core}</source>
        <translation>die Tabelle endet nach {done} der {expected:core}</translation>
    </message>
    <message>
        <source>a byte past the {expected:core}</source>
        <translation>ein Byte über die {expected:core} hinaus</translation>
    </message>
    <message numerus="yes">
        <source>{bytes:number} bytes that {glyphs:number} {count:glyph|glyphs} of {cell} pixels take in {mode}</source>
        <translation>
            <numerusform>{bytes} Bytes, die {glyphs} Glyphe von {cell} Pixeln in {mode} braucht</numerusform>
            <numerusform>{bytes} Bytes, die {glyphs} Glyphen von {cell} Pixeln in {mode} brauchen</numerusform>
        </translation>
    </message>
    <message>
        <source>an initializer is not closed with &apos;}&apos;</source>
        <translation>ein Initialisierer wird nicht mit „}“ geschlossen</translation>
    </message>
    <message>
        <source>the bitmap of line {line} is not closed with &apos;}&apos;</source>
        <translation>die Bitmap aus Zeile {line} wird nicht mit „}“ geschlossen</translation>
    </message>
    <message>
        <source>the glyph array of line {line} is not closed with &apos;}&apos;</source>
        <translation>die Glyphenliste aus Zeile {line} wird nicht mit „}“ geschlossen</translation>
    </message>
    <message>
        <source>a glyph entry starts with &apos;{opening}&apos;, not &apos;{token}&apos;</source>
        <translation>ein Glypheneintrag beginnt mit „{opening}“, nicht mit „{token}“</translation>
    </message>
    <message>
        <source>a glyph entry holds six numbers: offset, width, height, advance, x and y offset</source>
        <translation>ein Glypheneintrag hält sechs Zahlen: Offset, Breite, Höhe, Vorschub, x- und y-Versatz</translation>
    </message>
    <message>
        <source>a glyph&apos;s width, height and advance are 0..255, its offsets -128..127</source>
        <translation>Breite, Höhe und Vorschub einer Glyphe sind 0..255, ihre Versätze -128..127</translation>
    </message>
    <message>
        <source>the font of line {line} is not closed with &apos;}&apos;</source>
        <translation>die Schrift aus Zeile {line} wird nicht mit „}“ geschlossen</translation>
    </message>
    <message>
        <source>the font names no first code, last code and line height</source>
        <translation>die Schrift nennt keinen ersten Code, letzten Code und keine Zeilenhöhe</translation>
    </message>
    <message numerus="yes">
        <source>the font&apos;s codes {first}..{last} are not the {entries} {count:entry|entries} of the glyph array</source>
        <translation>
            <numerusform>die Codes {first}..{last} der Schrift sind nicht der {entries} Eintrag der Glyphenliste</numerusform>
            <numerusform>die Codes {first}..{last} der Schrift sind nicht die {entries} Einträge der Glyphenliste</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the bits of glyph {code} (offset {offset}, {size}) pass the end of the bitmap ({bytes} {count:byte|bytes})</source>
        <translation>
            <numerusform>die Bits von Glyphe {code} (Offset {offset}, {size}) reichen über das Ende der Bitmap ({bytes} Byte)</numerusform>
            <numerusform>die Bits von Glyphe {code} (Offset {offset}, {size}) reichen über das Ende der Bitmap ({bytes} Bytes)</numerusform>
        </translation>
    </message>
    <message>
        <source>the line height {height} is over 4096</source>
        <translation>die Zeilenhöhe {height} ist über 4096</translation>
    </message>
    <message>
        <source>advance of {pixels} pixels is out of range</source>
        <translation>der Vorschub von {pixels} Pixeln liegt außerhalb des Zulässigen</translation>
    </message>
    <message>
        <source>outline is too large to draw</source>
        <translation>der Umriss ist zu groß zum Zeichnen</translation>
    </message>
    <message>
        <source>bitmap is too large to draw</source>
        <translation>die Bitmap ist zu groß zum Zeichnen</translation>
    </message>
    <message>
        <source>the project would take {size} MiB, more than the {most} MiB a project may hold</source>
        <translation>das Projekt würde {size} MiB belegen, mehr als die {most} MiB, die ein Projekt fassen darf</translation>
    </message>
    <message>
        <source>neither make nor ninja can read {character:core} in a dependency</source>
        <translation>weder make noch ninja können {character:core} in einer Abhängigkeit lesen</translation>
    </message>
    <message>
        <source>make reads &quot;=&quot; in a dependency as an assignment</source>
        <translation>make liest „=“ in einer Abhängigkeit als Zuweisung</translation>
    </message>
    <message>
        <source>ninja ends a dependency&apos;s name at {character:core}</source>
        <translation>ninja beendet den Namen einer Abhängigkeit bei {character:core}</translation>
    </message>
    <message>
        <source>ninja reads a backslash before {character:core} as an escape</source>
        <translation>ninja liest einen Backslash vor {character:core} als Escape</translation>
    </message>
    <message>
        <source>neither make nor ninja can read a backslash at the end of a dependency</source>
        <translation>weder make noch ninja können einen Backslash am Ende einer Abhängigkeit lesen</translation>
    </message>
    <message>
        <source>ninja cannot read &quot;:&quot; at the end of a dependency</source>
        <translation>ninja kann „:“ am Ende einer Abhängigkeit nicht lesen</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>einen Tabulator</translation>
    </message>
    <message>
        <source>a line break</source>
        <translation>einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>die Standardeingabe</translation>
    </message>
    <message>
        <source>a Raskelt table</source>
        <translation>eine Raskelt-Tabelle</translation>
    </message>
    <message>
        <source>a plain array</source>
        <translation>ein einfaches Array</translation>
    </message>
    <message>
        <source>a GFX header</source>
        <translation>ein GFX-Header</translation>
    </message>
    <message>
        <source>a picture</source>
        <translation>ein Bild</translation>
    </message>
    <message>
        <source>read {file} as {format:core}: {glyphs:core} {first}..{last} in a {cell} pixel cell</source>
        <translation>{file} als {format:core} gelesen: {glyphs:core} {first}..{last} in einer Zelle von {cell} Pixeln</translation>
    </message>
    <message>
        <source>read {file} as {format:core} (guessed from its content): {glyphs:core} {first}..{last} in a {cell} pixel cell</source>
        <translation>{file} als {format:core} gelesen (am Inhalt erkannt): {glyphs:core} {first}..{last} in einer Zelle von {cell} Pixeln</translation>
    </message>
    <message>
        <source>{read:core}, {skipped:core} of codes outside 0x20..0xFF skipped</source>
        <translation>{read:core}, {skipped:core} mit Codes außerhalb von 0x20..0xFF übersprungen</translation>
    </message>
</context>
<context>
    <name>Raskelt::TCharChooser</name>
    <message>
        <source>No Block</source>
        <translation>Kein Block</translation>
    </message>
    <message>
        <source>Map %1 to Character</source>
        <translation>%1 auf Zeichen abbilden</translation>
    </message>
    <message>
        <source>U+XXXX</source>
        <translation>U+XXXX</translation>
    </message>
    <message>
        <source>&amp;Block:</source>
        <translation>&amp;Block:</translation>
    </message>
    <message>
        <source>C&amp;ode point:</source>
        <translation>&amp;Codepunkt:</translation>
    </message>
    <message>
        <source>No character: type a code point such as U+2192</source>
        <translation>Kein Zeichen: Codepunkt eingeben, etwa U+2192</translation>
    </message>
    <message>
        <source>%1, in no font: drawn as the missing glyph</source>
        <translation>%1, in keiner Schrift: als fehlende Glyphe gezeichnet</translation>
    </message>
    <message>
        <source>%1, from %2</source>
        <translation>%1, aus %2</translation>
    </message>
</context>
<context>
    <name>Raskelt::TCompareWindow</name>
    <message>
        <source>No frame</source>
        <translation>Kein Rahmen</translation>
    </message>
    <message>
        <source>Native hinting</source>
        <translation>Eigenes Hinting</translation>
    </message>
    <message>
        <source>Auto-hinted</source>
        <translation>Automatisches Hinting</translation>
    </message>
    <message>
        <source>Unhinted</source>
        <translation>Ohne Hinting</translation>
    </message>
    <message>
        <source>Compare Rendering - %1</source>
        <translation>Darstellung vergleichen - %1</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>&amp;Sample:</source>
        <translation>&amp;Beispiel:</translation>
    </message>
    <message>
        <source>&amp;Display:</source>
        <translation>&amp;Anzeige:</translation>
    </message>
    <message>
        <source>Click a rendering to make it the current choice.</source>
        <translation>Klicken Sie auf eine Darstellung, um sie zu wählen.</translation>
    </message>
    <message>
        <source>%1 (current)</source>
        <translation>%1 (gewählt)</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>Take the current choice for the conversion</source>
        <translation>Die aktuelle Wahl für die Umwandlung übernehmen</translation>
    </message>
    <message>
        <source>No character of the sample is in the range %1..%2: type others, or choose a wider range.</source>
        <translation>Kein Zeichen des Beispiels liegt im Bereich %1..%2: geben Sie andere ein oder wählen Sie einen größeren Bereich.</translation>
    </message>
</context>
<context>
    <name>Raskelt::TDocument</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Storage Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Rendering</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Fallback Fonts</source>
        <translation>Ersatzschriften</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Headerdatei</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Import Table</source>
        <translation>Tabelle importieren</translation>
    </message>
    <message>
        <source>Pixel Grid</source>
        <translation>Pixelraster</translation>
    </message>
</context>
<context>
    <name>Raskelt::TFGlyphEditor</name>
    <message>
        <source>Edit Glyph</source>
        <translation>Glyphe bearbeiten</translation>
    </message>
    <message>
        <source>Shift the glyph one pixel left</source>
        <translation>Glyphe ein Pixel nach links schieben</translation>
    </message>
    <message>
        <source>Shift the glyph one pixel right</source>
        <translation>Glyphe ein Pixel nach rechts schieben</translation>
    </message>
    <message>
        <source>Shift the glyph one pixel up</source>
        <translation>Glyphe ein Pixel nach oben schieben</translation>
    </message>
    <message>
        <source>Shift the glyph one pixel down</source>
        <translation>Glyphe ein Pixel nach unten schieben</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Invertieren</translation>
    </message>
    <message>
        <source>Swap ink and blank</source>
        <translation>Tinte und Leerraum tauschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Make every pixel blank</source>
        <translation>Alle Pixel leeren</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Write the font&apos;s glyph again and drop the edit</source>
        <translation>Wieder die Glyphe der Schrift schreiben und die Bearbeitung verwerfen</translation>
    </message>
    <message>
        <source>Edit the previous code</source>
        <translation>Den vorherigen Code bearbeiten</translation>
    </message>
    <message>
        <source>Edit the next code</source>
        <translation>Den nächsten Code bearbeiten</translation>
    </message>
    <message>
        <source>The glyph at its own size: one screen pixel a pixel</source>
        <translation>Die Glyphe in ihrer eigenen Größe: ein Bildschirmpixel je Pixel</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Schieben</translation>
    </message>
    <message>
        <source>in a %1 x %2 cell</source>
        <translation>in einer Zelle von %1 x %2</translation>
    </message>
    <message>
        <source>Edit Glyph %1</source>
        <translation>Glyphe %1 bearbeiten</translation>
    </message>
    <message>
        <source>The font&apos;s glyph; paint to edit it.</source>
        <translation>Die Glyphe der Schrift; zum Bearbeiten malen.</translation>
    </message>
    <message>
        <source>Edited by hand as %1 x %2, not %3 x %4 like the cell: placed at its top-left corner, cut or padded with blank.</source>
        <translation>Von Hand als %1 x %2 bearbeitet, nicht %3 x %4 wie die Zelle: an ihre linke obere Ecke gesetzt, beschnitten oder mit Leerraum aufgefüllt.</translation>
    </message>
    <message>
        <source>Edited by hand; Revert writes the font&apos;s glyph again.</source>
        <translation>Von Hand bearbeitet; Zurücksetzen schreibt wieder die Glyphe der Schrift.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>Malen</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Umschalten</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Hoch</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>R&amp;unter</translation>
    </message>
    <message>
        <source>&amp;Invert</source>
        <translation>&amp;Invertieren</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>L&amp;eeren</translation>
    </message>
    <message>
        <source>Re&amp;vert</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Vorheriger</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächster</translation>
    </message>
    <message>
        <source>Und&amp;o</source>
        <translation>Rüc&amp;kgängig</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>%1 rückgängig machen</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1 wiederherstellen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>Raskelt::TFallbackList</name>
    <message>
        <source>Fallback Fonts</source>
        <translation>Ersatzschriften</translation>
    </message>
    <message>
        <source>Fonts tried in turn for the characters the font lacks</source>
        <translation>Schriften, die der Reihe nach für die Zeichen versucht werden, die der Schrift fehlen</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>Hin&amp;zufügen...</translation>
    </message>
    <message>
        <source>Remo&amp;ve</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
</context>
<context>
    <name>Raskelt::TFamilyChooser</name>
    <message>
        <source>Fallback Font</source>
        <translation>Ersatzschrift</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;Family:</source>
        <translation>&amp;Familie:</translation>
    </message>
</context>
<context>
    <name>Raskelt::TFontChooser</name>
    <message>
        <source>Western</source>
        <translation>Westeuropäisch</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>Mitteleuropäisch</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Kyrillisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>Baltisch</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Sc&amp;ript:</source>
        <translation>Sk&amp;ript:</translation>
    </message>
</context>
<context>
    <name>Raskelt::TGenerateAction</name>
    <message>
        <source>Writing %1</source>
        <translation>Schreibe %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Raskelt</source>
        <translation>Raskelt</translation>
    </message>
</context>
<context>
    <name>Raskelt::TGlyphGrid</name>
    <message>
        <source>left</source>
        <translation>linken</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechten</translation>
    </message>
    <message>
        <source>top</source>
        <translation>oberen</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>unteren</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>no character</source>
        <translation>kein Zeichen</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>written in a %1 x %2 cell</source>
        <translation>geschrieben in einer Zelle von %1 x %2</translation>
    </message>
    <message>
        <source>in a %1 x %2 cell if added</source>
        <translation>in einer Zelle von %1 x %2, wenn hinzugefügt</translation>
    </message>
    <message>
        <source>missing from the font: drawn as its missing glyph</source>
        <translation>fehlt in der Schrift: als ihre fehlende Glyphe gezeichnet</translation>
    </message>
    <message>
        <source>ink cut at the %1 edges</source>
        <translation>Tinte an den %1 Kanten beschnitten</translation>
    </message>
    <message>
        <source>ink cut at the %1 edge</source>
        <translation>Tinte an der %1 Kante beschnitten</translation>
    </message>
    <message>
        <source>edited by hand as %1 x %2: placed at the cell&apos;s top-left corner, cut or padded with blank</source>
        <translation>von Hand als %1 x %2 bearbeitet: an die linke obere Ecke der Zelle gesetzt, beschnitten oder mit Leerraum aufgefüllt</translation>
    </message>
    <message>
        <source>edited by hand</source>
        <translation>von Hand bearbeitet</translation>
    </message>
</context>
<context>
    <name>Raskelt::TImportDialog</name>
    <message>
        <source>Import Table</source>
        <translation>Tabelle importieren</translation>
    </message>
    <message>
        <source>Guessed from the content</source>
        <translation>Aus dem Inhalt erraten</translation>
    </message>
    <message>
        <source>Raskelt table</source>
        <translation>Raskelt-Tabelle</translation>
    </message>
    <message>
        <source>Plain array</source>
        <translation>Einfaches Array</translation>
    </message>
    <message>
        <source>GFX header</source>
        <translation>GFX-Header</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>e.g. 8x8</source>
        <translation>z. B. 8x8</translation>
    </message>
    <message>
        <source>Rows, leftmost pixel in 0x80 (Landscape)</source>
        <translation>Zeilen, linkes Pixel in 0x80 (Querformat)</translation>
    </message>
    <message>
        <source>Columns, top pixel in 0x01 (Portrait)</source>
        <translation>Spalten, oberes Pixel in 0x01 (Hochformat)</translation>
    </message>
    <message>
        <source>Rows, leftmost pixel in 0x01</source>
        <translation>Zeilen, linkes Pixel in 0x01</translation>
    </message>
    <message>
        <source>Columns, top pixel in 0x80</source>
        <translation>Spalten, oberes Pixel in 0x80</translation>
    </message>
    <message>
        <source>As many as fit</source>
        <translation>So viele wie passen</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>&amp;Cell (WxH):</source>
        <translation>&amp;Zelle (BxH):</translation>
    </message>
    <message>
        <source>&amp;Layout of an array:</source>
        <translation>&amp;Anordnung eines Arrays:</translation>
    </message>
    <message>
        <source>Fi&amp;rst code:</source>
        <translation>Erster &amp;Code:</translation>
    </message>
    <message>
        <source>Columns of a &amp;picture:</source>
        <translation>Spalten eines &amp;Bildes:</translation>
    </message>
    <message>
        <source>&amp;Gap between cells:</source>
        <translation>Ab&amp;stand zwischen Zellen:</translation>
    </message>
    <message>
        <source>Ink darker &amp;than:</source>
        <translation>&amp;Tinte dunkler als:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
</context>
<context>
    <name>Raskelt::TMainWindow</name>
    <message>
        <source>Raskelt</source>
        <translation>Raskelt</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open Project...</source>
        <translation>Projekt &amp;öffnen...</translation>
    </message>
    <message>
        <source>&amp;Save Project</source>
        <translation>Projekt &amp;speichern</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Save Project &amp;As...</source>
        <translation>Projekt speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Recent Projects</source>
        <translation>&amp;Zuletzt verwendet</translation>
    </message>
    <message>
        <source>&amp;Generate File</source>
        <translation>Datei &amp;erzeugen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>Hoch&amp;format</translation>
    </message>
    <message>
        <source>Storage Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>&amp;Xmem</source>
        <translation>&amp;Xmem</translation>
    </message>
    <message>
        <source>&amp;Root</source>
        <translation>&amp;Root</translation>
    </message>
    <message>
        <source>&amp;1. Select a Font</source>
        <translation>&amp;1. Schrift wählen</translation>
    </message>
    <message>
        <source>&amp;2. Select Characters</source>
        <translation>&amp;2. Zeichen wählen</translation>
    </message>
    <message>
        <source>&amp;3. Generate File</source>
        <translation>&amp;3. Datei erzeugen</translation>
    </message>
    <message>
        <source>&amp;Compare...</source>
        <translation>&amp;Vergleichen...</translation>
    </message>
    <message>
        <source>About Raskelt</source>
        <translation>Über Raskelt</translation>
    </message>
    <message>
        <source>Raskelt %1

Turns the characters of a font into one-bit glyph bitmaps and writes them as a C table.</source>
        <translation>Raskelt %1

Macht aus den Zeichen einer Schrift Glyphen aus einem Bit je Pixel und schreibt sie als C-Tabelle.</translation>
    </message>
    <message>
        <source>%1[*] - Raskelt</source>
        <translation>%1[*] - Raskelt</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Fett kursiv</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message>
        <source>%1 px cell</source>
        <translation>%1-px-Zelle</translation>
    </message>
    <message>
        <source>&amp;Import Table...</source>
        <translation>Tabelle &amp;importieren...</translation>
    </message>
    <message>
        <source>Edited glyphs, no font</source>
        <translation>Bearbeitete Glyphen, keine Schrift</translation>
    </message>
    <message>
        <source>Glyphs from %1</source>
        <translation>Glyphen aus %1</translation>
    </message>
</context>
<context>
    <name>Raskelt::TPixelSpinBox</name>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
</context>
<context>
    <name>Raskelt::TProjectActions</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>Raskelt::TQtDialogs</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>C source (*.c)</source>
        <translation>C-Quelltext (*.c)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>Raskelt project (*.json)</source>
        <translation>Raskelt-Projekt (*.json)</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>The project %1 has unsaved changes.</source>
        <translation>Das Projekt %1 hat ungespeicherte Änderungen.</translation>
    </message>
    <message>
        <source>Do you want to save them?</source>
        <translation>Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation>Speichern unter bestätigen</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Add Strings</source>
        <translation>Texte hinzufügen</translation>
    </message>
    <message>
        <source>Strings (*.txt *.po)</source>
        <translation>Texte (*.txt *.po)</translation>
    </message>
    <message>
        <source>Import Table</source>
        <translation>Tabelle importieren</translation>
    </message>
    <message>
        <source>C tables, headers and PNG pictures (*.c *.h *.png)</source>
        <translation>C-Tabellen, Header und PNG-Bilder (*.c *.h *.png)</translation>
    </message>
    <message>
        <source>Header File</source>
        <translation>Headerdatei</translation>
    </message>
    <message>
        <source>C header (*.h)</source>
        <translation>C-Header (*.h)</translation>
    </message>
    <message>
        <source>%p%</source>
        <comment>progress bar</comment>
        <translation>%p %</translation>
    </message>
</context>
<context>
    <name>Raskelt::TRangeWindow</name>
    <message>
        <source>Select Font Range</source>
        <translation>Zeichenbereich wählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Compare Rendering...</source>
        <translation>Darstellung &amp;vergleichen...</translation>
    </message>
    <message>
        <source>double-click or F2 to edit</source>
        <translation>Doppelklick oder F2 zum Bearbeiten</translation>
    </message>
    <message>
        <source>Select Font Range - %1</source>
        <translation>Zeichenbereich wählen - %1</translation>
    </message>
    <message>
        <source>mapped to %1</source>
        <translation>abgebildet auf %1</translation>
    </message>
    <message>
        <source>from the fallback %1</source>
        <translation>aus der Ersatzschrift %1</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>aus %1</translation>
    </message>
    <message>
        <source>&amp;Map to Character...</source>
        <translation>Auf Zeichen &amp;abbilden...</translation>
    </message>
    <message>
        <source>&amp;Remove Mapping</source>
        <translation>Abbildung &amp;entfernen</translation>
    </message>
    <message>
        <source>Remove Mappings</source>
        <translation>Abbildungen entfernen</translation>
    </message>
    <message>
        <source>Remove Mapping</source>
        <translation>Abbildung entfernen</translation>
    </message>
    <message>
        <source>Map to Character</source>
        <translation>Auf Zeichen abbilden</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>placed for the strings %1</source>
        <translation>platziert für die Texte %1</translation>
    </message>
</context>
<context>
    <name>Raskelt::TRenderingGroup</name>
    <message>
        <source>Rendering</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Native</source>
        <translation>Eigenes</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>The font&apos;s own hinting, FreeType&apos;s auto-hinter, or none</source>
        <translation>Das eigene Hinting der Schrift, das automatische von FreeType oder keines</translation>
    </message>
    <message>
        <source>&amp;Threshold</source>
        <translation>&amp;Schwelle</translation>
    </message>
    <message>
        <source>Render coverage and make ink where it is at least the threshold</source>
        <translation>Die Deckung berechnen und Tinte setzen, wo sie mindestens die Schwelle erreicht</translation>
    </message>
    <message>
        <source>Thicken the outlines, in steps of 1/64 pixel</source>
        <translation>Die Umrisse verdicken, in Schritten von 1/64 Pixel</translation>
    </message>
    <message>
        <source>H&amp;inting:</source>
        <translation>H&amp;inting:</translation>
    </message>
    <message>
        <source>Em&amp;bolden:</source>
        <translation>Verstär&amp;kung:</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>Embolden</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>Si&amp;ze on the pixel grid</source>
        <translation>Größe auf dem &amp;Pixelraster</translation>
    </message>
    <message>
        <source>For a font drawn on a pixel grid: the smallest size that draws it exactly, at or above the size chosen</source>
        <translation>Für eine auf einem Pixelraster gezeichnete Schrift: die kleinste Größe, die sie genau zeichnet, ab der gewählten Größe</translation>
    </message>
</context>
<context>
    <name>Raskelt::TStatusLine</name>
    <message>
        <source>, %1 glyph, %2 bytes</source>
        <translation>, %1 Glyphe, %2 Bytes</translation>
    </message>
    <message>
        <source>, %1 glyphs, %2 bytes</source>
        <translation>, %1 Glyphen, %2 Bytes</translation>
    </message>
    <message>
        <source>Cell %1 x %2</source>
        <translation>Zelle %1 x %2</translation>
    </message>
    <message>
        <source>Wrote %1</source>
        <translation>%1 geschrieben</translation>
    </message>
    <message>
        <source>Cancelled: nothing was written to %1</source>
        <translation>Abgebrochen: nichts wurde in %1 geschrieben</translation>
    </message>
    <message>
        <source>Edited by hand: code %1</source>
        <translation>Von Hand bearbeitet: Code %1</translation>
    </message>
    <message>
        <source>Edited by hand: codes %1</source>
        <translation>Von Hand bearbeitet: Codes %1</translation>
    </message>
    <message>
        <source>The edited glyph of code %1 is not %2 x %3 like the cell: placed at its top-left corner, cut or padded with blank</source>
        <translation>Die bearbeitete Glyphe von Code %1 ist nicht %2 x %3 wie die Zelle: an ihre linke obere Ecke gesetzt, beschnitten oder mit Leerraum aufgefüllt</translation>
    </message>
    <message>
        <source>The edited glyphs of codes %1 are not %2 x %3 like the cell: placed at its top-left corner, cut or padded with blank</source>
        <translation>Die bearbeiteten Glyphen der Codes %1 sind nicht %2 x %3 wie die Zelle: an ihre linke obere Ecke gesetzt, beschnitten oder mit Leerraum aufgefüllt</translation>
    </message>
    <message>
        <source>Start with &quot;1. Select a Font&quot;, then choose the characters and generate the file.</source>
        <translation>Beginnen Sie mit „1. Schrift wählen“, wählen Sie dann die Zeichen und erzeugen Sie die Datei.</translation>
    </message>
</context>
<context>
    <name>Raskelt::TStringsBox</name>
    <message>
        <source>Strings</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Files of the firmware&apos;s strings, one NAME = text a line, whose characters the table holds</source>
        <translation>Dateien mit den Texten der Firmware, eine Zeile NAME = Text je Text, deren Zeichen die Tabelle enthält</translation>
    </message>
    <message>
        <source>Add Stri&amp;ngs...</source>
        <translation>&amp;Texte hinzufügen...</translation>
    </message>
    <message>
        <source>Remove Strin&amp;gs</source>
        <translation>Texte entfer&amp;nen</translation>
    </message>
    <message>
        <source>Read Again</source>
        <translation>Neu lesen</translation>
    </message>
    <message>
        <source>Read the strings files again after changing them</source>
        <translation>Die Textdateien nach einer Änderung neu lesen</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>A C header written with the table: it declares the table and holds each string encoded for it</source>
        <translation>Eine C-Headerdatei, die mit der Tabelle geschrieben wird: Sie deklariert die Tabelle und enthält jeden Text in deren Kodierung</translation>
    </message>
    <message>
        <source>Header File...</source>
        <translation>Headerdatei...</translation>
    </message>
    <message>
        <source>No Header</source>
        <translation>Keine Headerdatei</translation>
    </message>
    <message>
        <source>Header:</source>
        <translation>Headerdatei:</translation>
    </message>
</context>
</TS>
