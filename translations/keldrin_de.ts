<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CodePages</name>
    <message>
        <source>Japanese (Shift-JIS)</source>
        <translation>Japanisch (Shift-JIS)</translation>
    </message>
    <message>
        <source>Simplified Chinese (GBK)</source>
        <translation>Chinesisch, vereinfacht (GBK)</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Traditional Chinese (Big5)</source>
        <translation>Chinesisch, traditionell (Big5)</translation>
    </message>
    <message>
        <source>Western European</source>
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
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Directory does not contain an RM2k project.</source>
        <translation>Das Verzeichnis enthält kein RM2k-Projekt.</translation>
    </message>
    <message>
        <source>In folder</source>
        <translation>Im Ordner</translation>
    </message>
    <message>
        <source>&lt;no database found&gt;</source>
        <translation>&lt;keine Datenbank gefunden&gt;</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>kB</source>
        <translation>kB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>&lt;no project chosen&gt;</source>
        <translation>&lt;kein Projekt gewählt&gt;</translation>
    </message>
    <message>
        <source>WARNING: No database file could be found in your project.<byte value="xd"/>
This means your project is corrupted or no valid RM2k project.<byte value="xd"/>
(RM2k3 isn&apos;t officially supported.)</source>
        <translation>WARNUNG: In Ihrem Projekt wurde keine Datenbankdatei gefunden.<byte value="xd"/>
Ihr Projekt ist also beschädigt oder kein gültiges RM2k-Projekt.<byte value="xd"/>
(RM2k3 wird nicht offiziell unterstützt.)</translation>
    </message>
    <message>
        <source>WARNING: Your project doesn&apos;t contain any map files.<byte value="xd"/>
This means your project is corrupted or no valid RM2k project.<byte value="xd"/>
(RM2k3 isn&apos;t officially supported.)</source>
        <translation>WARNUNG: Ihr Projekt enthält keine Kartendateien.<byte value="xd"/>
Ihr Projekt ist also beschädigt oder kein gültiges RM2k-Projekt.<byte value="xd"/>
(RM2k3 wird nicht offiziell unterstützt.)</translation>
    </message>
    <message>
        <source>&lt;no maps found&gt;</source>
        <translation>&lt;keine Karten gefunden&gt;</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Projekt umbenennen</translation>
    </message>
    <message>
        <source>Please enter the desired new name for your project:</source>
        <translation>Bitte geben Sie den gewünschten neuen Namen für Ihr Projekt ein:</translation>
    </message>
    <message>
        <source>Your project has successfully been renamed!</source>
        <translation>Ihr Projekt wurde erfolgreich umbenannt!</translation>
    </message>
    <message>
        <source>Your project could not be renamed.</source>
        <translation>Ihr Projekt konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Your project wasn&apos;t renamed.</source>
        <translation>Ihr Projekt wurde nicht umbenannt.</translation>
    </message>
    <message>
        <source>Rename Project Folder</source>
        <translation>Projektordner umbenennen</translation>
    </message>
    <message>
        <source>Please enter a new folder name for your project to be stored in:</source>
        <translation>Bitte geben Sie einen neuen Ordnernamen für Ihr Projekt ein:</translation>
    </message>
    <message>
        <source>Your project folder has successfully been renamed!</source>
        <translation>Ihr Projektordner wurde erfolgreich umbenannt!</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
Please check you haven&apos;t used any of the<byte value="xd"/>
following characters in your new folder name.<byte value="xd"/>
Forbidden characters are: \ / : * ? &quot; &lt; &gt; |</source>
        <translation>Ihr Projektordner konnte nicht umbenannt werden.<byte value="xd"/>
Bitte prüfen Sie, ob Sie eines der folgenden<byte value="xd"/>
Zeichen im neuen Ordnernamen verwendet haben.<byte value="xd"/>
Verbotene Zeichen sind: \ / : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message>
        <source>Your project folder wasn&apos;t renamed.</source>
        <translation>Ihr Projektordner wurde nicht umbenannt.</translation>
    </message>
    <message>
        <source>The executable has successfully been patched.<byte value="xd"/>
It will require harmony.dll from now on.</source>
        <translation>Die ausführbare Datei wurde erfolgreich gepatcht.<byte value="xd"/>
Sie benötigt von nun an harmony.dll.</translation>
    </message>
    <message>
        <source>The executable couldn&apos;t be patched.</source>
        <translation>Die ausführbare Datei konnte nicht gepatcht werden.</translation>
    </message>
    <message>
        <source>The executable wasn&apos;t patched.</source>
        <translation>Die ausführbare Datei wurde nicht gepatcht.</translation>
    </message>
    <message>
        <source>Does your project require files from the RTP?<byte value="xd"/>
If you say &apos;no&apos; here wrongly, your game might crash!</source>
        <translation>Benötigt Ihr Projekt Dateien aus dem RTP?<byte value="xd"/>
Wenn Sie hier fälschlich „Nein“ sagen, kann Ihr Spiel abstürzen!</translation>
    </message>
    <message>
        <source>Your project&apos;s RTP requirement has successfully been changed!</source>
        <translation>Die RTP-Anforderung Ihres Projekts wurde erfolgreich geändert!</translation>
    </message>
    <message>
        <source>Your project&apos;s RTP requirement could not be changed.</source>
        <translation>Die RTP-Anforderung Ihres Projekts konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>Your project&apos;s RTP requirement wasn&apos;t changed.</source>
        <translation>Die RTP-Anforderung Ihres Projekts wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
A file or folder of that name already exists<byte value="xd"/>
(letter case does not count).</source>
        <translation>Ihr Projektordner konnte nicht umbenannt werden.<byte value="xd"/>
Eine Datei oder ein Ordner dieses Namens existiert bereits<byte value="xd"/>
(Groß- und Kleinschreibung zählen nicht).</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
You have no permission to rename it.</source>
        <translation>Ihr Projektordner konnte nicht umbenannt werden.<byte value="xd"/>
Sie haben keine Berechtigung, ihn umzubenennen.</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
The project folder no longer exists.</source>
        <translation>Ihr Projektordner konnte nicht umbenannt werden.<byte value="xd"/>
Der Projektordner existiert nicht mehr.</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
The name cannot be used: </source>
        <translation>Ihr Projektordner konnte nicht umbenannt werden.<byte value="xd"/>
Der Name kann nicht verwendet werden: </translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
The reason: </source>
        <translation>Ihr Projektordner konnte nicht umbenannt werden.<byte value="xd"/>
Der Grund: </translation>
    </message>
    <message>
        <source>This project no longer exists where it was listed.<byte value="xd"/>
The list of projects is read anew.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Dieses Projekt existiert nicht mehr dort, wo es aufgeführt wurde.<byte value="xd"/>
Die Projektliste wird neu eingelesen.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>&lt;no projects in this folder&gt;</source>
        <translation>&lt;keine Projekte in diesem Ordner&gt;</translation>
    </message>
    <message>
        <source>&lt;this folder is a project&gt;</source>
        <translation>&lt;dieser Ordner ist ein Projekt&gt;</translation>
    </message>
    <message>
        <source>Choose the folder that holds your project folders.</source>
        <translation>Wählen Sie den Ordner, der Ihre Projektordner enthält.</translation>
    </message>
    <message>
        <source>Choose the folder that holds this project, one level up.</source>
        <translation>Wählen Sie den Ordner, der dieses Projekt enthält, eine Ebene höher.</translation>
    </message>
    <message>
        <source>Check game files…</source>
        <translation>Spieldateien prüfen…</translation>
    </message>
    <message>
        <source>Check Game Files</source>
        <translation>Spieldateien prüfen</translation>
    </message>
    <message>
        <source>Reading the game&apos;s data and looking for every file it names...</source>
        <translation>Die Daten des Spiels werden gelesen und jede darin genannte Datei gesucht...</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Every file the game refers to is there.</source>
        <translation>Jede Datei, auf die das Spiel verweist, ist vorhanden.</translation>
    </message>
    <message>
        <source>Files are missing, or the game&apos;s data is damaged: the missing files come first below.</source>
        <translation>Dateien fehlen oder die Daten des Spiels sind beschädigt: die fehlenden Dateien stehen unten zuerst.</translation>
    </message>
    <message>
        <source>The check was cancelled before every map was read.</source>
        <translation>Die Prüfung wurde abgebrochen, bevor jede Karte gelesen war.</translation>
    </message>
    <message>
        <source>The game&apos;s files could not be checked: </source>
        <translation>Die Dateien des Spiels konnten nicht geprüft werden: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Code page…</source>
        <translation>Codepage…</translation>
    </message>
    <message>
        <source>Code Page</source>
        <translation>Codepage</translation>
    </message>
    <message>
        <source>The code page the game&apos;s texts are written in, declared for the players in RPG_RT.ini ([EasyRPG] Encoding):</source>
        <translation>Die Codepage, in der die Texte des Spiels geschrieben sind, für die Player in RPG_RT.ini angegeben ([EasyRPG] Encoding):</translation>
    </message>
    <message>
        <source>None declared: the locale&apos;s, </source>
        <translation>Keine angegeben: die des Gebietsschemas, </translation>
    </message>
    <message>
        <source> (the guess from the game&apos;s texts)</source>
        <translation> (vermutet aus den Texten des Spiels)</translation>
    </message>
    <message>
        <source> (declared now)</source>
        <translation> (jetzt angegeben)</translation>
    </message>
    <message>
        <source>The game&apos;s code page has been changed.<byte value="xd"/>
Its title now reads: </source>
        <translation>Die Codepage des Spiels wurde geändert.<byte value="xd"/>
Sein Titel lautet jetzt: </translation>
    </message>
    <message>
        <source>The game&apos;s code page wasn&apos;t changed.</source>
        <translation>Die Codepage des Spiels wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The game&apos;s code page could not be changed.</source>
        <translation>Die Codepage des Spiels konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>&lt;project removed&gt;</source>
        <translation>&lt;Projekt entfernt&gt;</translation>
    </message>
    <message>
        <source>&lt;this project was removed: choose another one&gt;</source>
        <translation>&lt;dieses Projekt wurde entfernt: wählen Sie ein anderes&gt;</translation>
    </message>
    <message>
        <source>&lt;this folder does not exist&gt;</source>
        <translation>&lt;dieser Ordner existiert nicht&gt;</translation>
    </message>
    <message>
        <source>Choose a folder that exists and holds your project folders.</source>
        <translation>Wählen Sie einen vorhandenen Ordner, der Ihre Projektordner enthält.</translation>
    </message>
    <message>
        <source>&lt;this folder cannot be read&gt;</source>
        <translation>&lt;dieser Ordner kann nicht gelesen werden&gt;</translation>
    </message>
    <message>
        <source>Choose the projects folder</source>
        <translation>Projektordner wählen</translation>
    </message>
    <message>
        <source>Select a folder which contains one or more RPG Maker projects. Don&apos;t select the directory of the project itself!</source>
        <translation>Wählen Sie einen Ordner, der ein oder mehrere RPG-Maker-Projekte enthält. Wählen Sie nicht den Ordner des Projekts selbst!</translation>
    </message>
    <message>
        <source>Click here to select a folder.</source>
        <translation>Klicken Sie hier, um einen Ordner zu wählen.</translation>
    </message>
    <message>
        <source>About Keldrin 2000...</source>
        <translation>Über Keldrin 2000...</translation>
    </message>
    <message>
        <source>Keldrin 2000<byte value="xd"/>
Version %1<byte value="xd"/>
<byte value="xd"/>
Projects of RPG Maker 2000 and 2003.</source>
        <translation>Keldrin 2000<byte value="xd"/>
Version %1<byte value="xd"/>
<byte value="xd"/>
Projekte von RPG Maker 2000 und 2003.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The reason: </source>
        <translation><byte value="xd"/>
Der Grund: </translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
The name is empty.</source>
        <translation>Ihr Projektordner konnte nicht umbenannt werden.<byte value="xd"/>
Der Name ist leer.</translation>
    </message>
    <message>
        <source>Cannot write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
    <message>
        <source>Exception in module %1.
%2</source>
        <translation>Exception in Modul %1.
%2</translation>
    </message>
    <message>
        <source>Projects folder</source>
        <translation>Projektordner</translation>
    </message>
    <message>
        <source>The folder that holds your project folders. Double-click or press the button to choose another.</source>
        <translation>Der Ordner, der Ihre Projektordner enthält. Doppelklicken oder die Schaltfläche drücken, um einen anderen zu wählen.</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>The projects in the folder, by title and folder name.</source>
        <translation>Die Projekte im Ordner, nach Titel und Ordnername.</translation>
    </message>
    <message>
        <source>Game title</source>
        <translation>Spieltitel</translation>
    </message>
    <message>
        <source>Icon of the game</source>
        <translation>Symbol des Spiels</translation>
    </message>
</context>
<context>
    <name>TKeldrinForm</name>
    <message>
        <source>Keldrin 2000</source>
        <translation>Keldrin 2000</translation>
    </message>
    <message>
        <source>Choose Project:</source>
        <translation>Projekt wählen:</translation>
    </message>
    <message>
        <source>Choose one of the games that have been found in your projects&apos; folder.</source>
        <translation>Wählen Sie eines der Spiele, die in Ihrem Projektordner gefunden wurden.</translation>
    </message>
    <message>
        <source>Projects&apos; Directory:</source>
        <translation>Projektordner:</translation>
    </message>
    <message>
        <source>Directory containing  the folders of your Projects</source>
        <translation>Ordner, der die Ordner Ihrer Projekte enthält</translation>
    </message>
    <message>
        <source>Click on this box to show a choice of games available.</source>
        <translation>Klicken Sie auf dieses Feld, um die verfügbaren Spiele zu zeigen.</translation>
    </message>
    <message>
        <source>Click the ellipsis on the right to select a folder.</source>
        <translation>Klicken Sie rechts auf die Auslassungspunkte, um einen Ordner zu wählen.</translation>
    </message>
    <message>
        <source>Project Information</source>
        <translation>Projektinformationen</translation>
    </message>
    <message>
        <source>Files Count:</source>
        <translation>Dateien:</translation>
    </message>
    <message>
        <source>Shows the number of files in your selected project.</source>
        <translation>Zeigt die Anzahl der Dateien im gewählten Projekt.</translation>
    </message>
    <message>
        <source>&lt;no project chosen&gt;</source>
        <translation>&lt;kein Projekt gewählt&gt;</translation>
    </message>
    <message>
        <source>Project Size:</source>
        <translation>Projektgröße:</translation>
    </message>
    <message>
        <source>Shows the size of all files contained in your project.</source>
        <translation>Zeigt die Größe aller Dateien Ihres Projekts.</translation>
    </message>
    <message>
        <source>Database Size:</source>
        <translation>Datenbankgröße:</translation>
    </message>
    <message>
        <source>Shows the size of your project&apos;s database.</source>
        <translation>Zeigt die Größe der Datenbank Ihres Projekts.</translation>
    </message>
    <message>
        <source>Map count:</source>
        <translation>Kartenanzahl:</translation>
    </message>
    <message>
        <source>Shows the number of maps in your project.</source>
        <translation>Zeigt die Anzahl der Karten in Ihrem Projekt.</translation>
    </message>
    <message>
        <source>RTP required:</source>
        <translation>RTP benötigt:</translation>
    </message>
    <message>
        <source>Shows whether your project&apos;s ini file states that the RTP is needed for running it or not.</source>
        <translation>Zeigt, ob die ini-Datei Ihres Projekts angibt, dass das RTP zum Ausführen nötig ist.</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Rename Project...</source>
        <translation>Projekt umbenennen...</translation>
    </message>
    <message>
        <source>Change the Title of your project as shown in the window&apos;s title bar.</source>
        <translation>Ändert den Titel Ihres Projekts, wie ihn die Titelleiste des Fensters zeigt.</translation>
    </message>
    <message>
        <source>Rename Folder...</source>
        <translation>Ordner umbenennen...</translation>
    </message>
    <message>
        <source>Change the name of the folder in which your project is saved.</source>
        <translation>Ändert den Namen des Ordners, in dem Ihr Projekt gespeichert ist.</translation>
    </message>
    <message>
        <source>Change RTP req.</source>
        <translation>RTP-Anf. ändern</translation>
    </message>
    <message>
        <source>Change the setting in the ini file of your project whether the RTP is needed or not. (Careful use!)</source>
        <translation>Ändert die Angabe in der ini-Datei Ihres Projekts, ob das RTP nötig ist. (Mit Vorsicht verwenden!)</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Debug-Modus</translation>
    </message>
    <message>
        <source>Check to launch your game in debug / test play mode.</source>
        <translation>Ankreuzen, um Ihr Spiel im Debug- bzw. Testspielmodus zu starten.</translation>
    </message>
    <message>
        <source>Show Title</source>
        <translation>Titel zeigen</translation>
    </message>
    <message>
        <source>Show the title screen of your game (when run in debug mode).</source>
        <translation>Zeigt den Titelbildschirm Ihres Spiels (im Debug-Modus).</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>Im Fenster</translation>
    </message>
    <message>
        <source>Start your game in window mode (when run in debug mode).</source>
        <translation>Startet Ihr Spiel im Fenstermodus (im Debug-Modus).</translation>
    </message>
    <message>
        <source>Start Game</source>
        <translation>Spiel starten</translation>
    </message>
    <message>
        <source>Patch 2k3 game &gt; 1.0.4 to use harmony.dll</source>
        <translation>2k3-Spiel &gt; 1.0.4 für harmony.dll patchen</translation>
    </message>
    <message>
        <source>Patch the game&apos;s RPG_RT.exe so that it loads harmony.dll for its music and sound.</source>
        <translation>Patcht die RPG_RT.exe des Spiels, sodass sie harmony.dll für Musik und Klang lädt.</translation>
    </message>
</context>
<context>
    <name>TSelLangDlg</name>
    <message>
        <source>Select Language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message>
        <source>Select the language</source>
        <translation>Wählen Sie die Sprache</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>This will patch your project&apos;s executable to use harmony.dll for audio output instead of the default built-in functions.

Select the language to be used by your patched executable (only the error message if harmony.dll cannot be found will use this setting), or click cancel if you don&apos;t want to apply the patch now.</source>
        <translation>Damit wird die ausführbare Datei Ihres Projekts gepatcht, sodass sie harmony.dll statt der eingebauten Funktionen für die Tonausgabe verwendet.

Wählen Sie die Sprache, die die gepatchte Datei verwenden soll (nur die Fehlermeldung, falls harmony.dll nicht gefunden wird, richtet sich danach), oder klicken Sie auf Abbrechen, wenn Sie den Patch jetzt nicht anwenden wollen.</translation>
    </message>
</context>
</TS>
