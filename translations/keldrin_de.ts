<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AssetKinds</name>
    <message>
        <source>Battle backgrounds</source>
        <translation>Kampfhintergründe</translation>
    </message>
    <message>
        <source>Battle animations</source>
        <translation>Kampfanimationen</translation>
    </message>
    <message>
        <source>Battle animations 2</source>
        <translation>Kampfanimationen 2</translation>
    </message>
    <message>
        <source>Battle characters</source>
        <translation>Kampffiguren</translation>
    </message>
    <message>
        <source>Battle weapons</source>
        <translation>Kampfwaffen</translation>
    </message>
    <message>
        <source>Walking graphics</source>
        <translation>Laufgrafiken</translation>
    </message>
    <message>
        <source>Tile sets</source>
        <translation>Kachelsätze</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Gesichter</translation>
    </message>
    <message>
        <source>Screen frames</source>
        <translation>Bildschirmrahmen</translation>
    </message>
    <message>
        <source>Game over screens</source>
        <translation>Game-Over-Bilder</translation>
    </message>
    <message>
        <source>Monsters</source>
        <translation>Monster</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Panoramas</source>
        <translation>Panoramen</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>Soundeffekte</translation>
    </message>
    <message>
        <source>System graphics</source>
        <translation>Systemgrafiken</translation>
    </message>
    <message>
        <source>Battle system graphics</source>
        <translation>Kampfsystemgrafiken</translation>
    </message>
    <message>
        <source>Title screens</source>
        <translation>Titelbilder</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filme</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriftarten</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a kind of file and its folder</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>CheckReport</name>
    <message>
        <source>Maps read</source>
        <translation>Gelesene Karten</translation>
    </message>
    <message>
        <source>%v of %m maps read</source>
        <translation>%v von %m Karten gelesen</translation>
    </message>
    <message>
        <source>File or place</source>
        <translation>Datei oder Stelle</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Run-time package folder…</source>
        <translation>Ordner des Laufzeitpakets…</translation>
    </message>
    <message>
        <source>Make standalone…</source>
        <translation>Eigenständig machen…</translation>
    </message>
    <message>
        <source>Copy the files the game takes from the run-time package into the project, so it runs without it.</source>
        <translation>Kopiert die Dateien, die das Spiel aus dem Laufzeitpaket nimmt, ins Projekt, damit es ohne das Paket läuft.</translation>
    </message>
    <message>
        <source>Copy report</source>
        <translation>Bericht kopieren</translation>
    </message>
    <message>
        <source>Save report…</source>
        <translation>Bericht speichern…</translation>
    </message>
    <message>
        <source>Run-time package: %1</source>
        <translation>Laufzeitpaket: %1</translation>
    </message>
    <message>
        <source>No run-time package was found on this computer; choose its folder if you have it.</source>
        <translation>Auf diesem Computer wurde kein Laufzeitpaket gefunden; wählen Sie seinen Ordner, wenn Sie es haben.</translation>
    </message>
    <message>
        <source>The check was cancelled before every map was read: files may be missing that this report does not name.</source>
        <translation>Die Prüfung wurde abgebrochen, bevor alle Karten gelesen waren: Es können Dateien fehlen, die dieser Bericht nicht nennt.</translation>
    </message>
    <message>
        <source>One of the game&apos;s data files is missing or damaged: the game may not start, or stop where it needs it.</source>
        <translation>Eine Datendatei des Spiels fehlt oder ist beschädigt: Das Spiel startet vielleicht nicht oder bleibt stehen, wo es sie braucht.</translation>
    </message>
    <message numerus="yes">
        <source>%n of the game&apos;s data files are missing or damaged: the game may not start, or stop where it needs them.</source>
        <translation>
            <numerusform>%n Datendatei des Spiels fehlt oder ist beschädigt: Das Spiel startet vielleicht nicht oder bleibt stehen, wo es sie braucht.</numerusform>
            <numerusform>%n Datendateien des Spiels fehlen oder sind beschädigt: Das Spiel startet vielleicht nicht oder bleibt stehen, wo es sie braucht.</numerusform>
        </translation>
    </message>
    <message>
        <source>One file is missing: the game will stop when it needs it.</source>
        <translation>Eine Datei fehlt: Das Spiel bleibt stehen, sobald es sie braucht.</translation>
    </message>
    <message numerus="yes">
        <source>%n files are missing: the game will stop when it needs them.</source>
        <translation>
            <numerusform>%n Datei fehlt: Das Spiel bleibt stehen, sobald es sie braucht.</numerusform>
            <numerusform>%n Dateien fehlen: Das Spiel bleibt stehen, sobald es sie braucht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The game says it needs no run-time package, so what is found only there counts as missing (%n files).</source>
        <translation>
            <numerusform>Das Spiel gibt an, kein Laufzeitpaket zu brauchen; was nur dort gefunden wird, gilt daher als fehlend (%n Datei).</numerusform>
            <numerusform>Das Spiel gibt an, kein Laufzeitpaket zu brauchen; was nur dort gefunden wird, gilt daher als fehlend (%n Dateien).</numerusform>
        </translation>
    </message>
    <message>
        <source>The game relies on the run-time package for one file: players need it installed, or make the game standalone.</source>
        <translation>Das Spiel braucht für eine Datei das Laufzeitpaket: Spieler müssen es installiert haben, oder Sie machen das Spiel eigenständig.</translation>
    </message>
    <message numerus="yes">
        <source>The game relies on the run-time package for %n files: players need it installed, or make the game standalone.</source>
        <translation>
            <numerusform>Das Spiel braucht für %n Datei das Laufzeitpaket: Spieler müssen es installiert haben, oder Sie machen das Spiel eigenständig.</numerusform>
            <numerusform>Das Spiel braucht für %n Dateien das Laufzeitpaket: Spieler müssen es installiert haben, oder Sie machen das Spiel eigenständig.</numerusform>
        </translation>
    </message>
    <message>
        <source>Every file the game uses is in the project.</source>
        <translation>Jede Datei, die das Spiel verwendet, ist im Projekt.</translation>
    </message>
    <message>
        <source>Nothing is missing.</source>
        <translation>Es fehlt nichts.</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>only in the run-time package</source>
        <translation>nur im Laufzeitpaket</translation>
    </message>
    <message>
        <source>in the project</source>
        <translation>im Projekt</translation>
    </message>
    <message>
        <source>silence (no file needed)</source>
        <translation>Stille (keine Datei nötig)</translation>
    </message>
    <message>
        <source>Game data</source>
        <translation>Spieldaten</translation>
    </message>
    <message numerus="yes">
        <source>%n damaged or missing</source>
        <translation>
            <numerusform>%n beschädigt oder fehlend</numerusform>
            <numerusform>%n beschädigt oder fehlend</numerusform>
        </translation>
    </message>
    <message>
        <source>from byte %1</source>
        <translation>ab Byte %1</translation>
    </message>
    <message>
        <source>code page %1 cannot show this name; its bytes: %2</source>
        <translation>Codepage %1 kann diesen Namen nicht darstellen; seine Bytes: %2</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Names code page %1 cannot hold</source>
        <translation>Namen, die Codepage %1 nicht fassen kann</translation>
    </message>
    <message>
        <source>the game cannot find these files</source>
        <translation>das Spiel findet diese Dateien nicht</translation>
    </message>
    <message>
        <source>Names that differ only in letter case</source>
        <translation>Namen, die sich nur in Groß- und Kleinschreibung unterscheiden</translation>
    </message>
    <message>
        <source>Windows keeps only one of each</source>
        <translation>Windows behält von jedem nur einen</translation>
    </message>
    <message>
        <source>Choose the folder of the run-time package (the one that holds CharSet, Music, System and so on).</source>
        <translation>Wählen Sie den Ordner des Laufzeitpakets (den mit CharSet, Music, System usw.).</translation>
    </message>
    <message numerus="yes">
        <source>Copy the files the game takes from the run-time package (%n) into the project, and mark the game as needing no run-time package?</source>
        <translation>
            <numerusform>Die Datei, die das Spiel aus dem Laufzeitpaket nimmt (%n), ins Projekt kopieren und das Spiel als ohne Laufzeitpaket lauffähig kennzeichnen?</numerusform>
            <numerusform>Die Dateien, die das Spiel aus dem Laufzeitpaket nimmt (%n), ins Projekt kopieren und das Spiel als ohne Laufzeitpaket lauffähig kennzeichnen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The game holds every file it uses now, and needs no run-time package. Files copied into the project: %n (%1).</source>
        <translation>
            <numerusform>Das Spiel enthält jetzt jede Datei, die es verwendet, und braucht kein Laufzeitpaket. Ins Projekt kopiert: %n Datei (%1).</numerusform>
            <numerusform>Das Spiel enthält jetzt jede Datei, die es verwendet, und braucht kein Laufzeitpaket. Ins Projekt kopiert: %n Dateien (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>The game was not made standalone, and nothing was changed.</source>
        <translation>Das Spiel wurde nicht eigenständig gemacht, und nichts wurde geändert.</translation>
    </message>
    <message>
        <source>The game was not made standalone, and what was copied could not all be removed again (making it standalone again completes the game once the reason is gone):</source>
        <translation>Das Spiel wurde nicht eigenständig gemacht, und was kopiert wurde, ließ sich nicht ganz wieder entfernen (ein erneutes „Eigenständig machen“ vervollständigt das Spiel, sobald der Grund behoben ist):</translation>
    </message>
    <message>
        <source> - check.txt</source>
        <translation> - Prüfung.txt</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>The report could not be saved: %1</source>
        <translation>Der Bericht konnte nicht gespeichert werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n missing</source>
        <translation>
            <numerusform>%n fehlt</numerusform>
            <numerusform>%n fehlen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n only in the run-time package</source>
        <translation>
            <numerusform>%n nur im Laufzeitpaket</numerusform>
            <numerusform>%n nur im Laufzeitpaket</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in the project</source>
        <translation>
            <numerusform>%n im Projekt</numerusform>
            <numerusform>%n im Projekt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The names look like code page %1, while the check read them in code page %2, this system&apos;s. Missing names found in code page %1: %n. Choose “%3” in the project menu to declare it.</source>
        <translation>
            <numerusform>Die Namen sehen nach Codepage %1 aus, die Prüfung hat sie aber in Codepage %2 gelesen, der dieses Systems. In Codepage %1 gefundene fehlende Namen: %n. Wählen Sie „%3“ im Projektmenü, um sie festzulegen.</numerusform>
            <numerusform>Die Namen sehen nach Codepage %1 aus, die Prüfung hat sie aber in Codepage %2 gelesen, der dieses Systems. In Codepage %1 gefundene fehlende Namen: %n. Wählen Sie „%3“ im Projektmenü, um sie festzulegen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not taken from the run-time package</source>
        <translation>Nicht aus dem Laufzeitpaket genommen</translation>
    </message>
    <message>
        <source>links out of it, devices, pipes or sockets</source>
        <translation>Links aus dem Paket hinaus, Geräte, Pipes oder Sockets</translation>
    </message>
</context>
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
    <name>Engines</name>
    <message>
        <source>not one this tool recognises</source>
        <translation>keine, die dieses Programm erkennt</translation>
    </message>
    <message>
        <source>with the Maniacs Patch</source>
        <translation>mit dem Maniacs-Patch</translation>
    </message>
    <message>
        <source>RPG Maker 2000 up to 1.10</source>
        <translation>RPG Maker 2000 bis 1.10</translation>
    </message>
    <message>
        <source>RPG Maker 2000 1.50 and 1.51</source>
        <translation>RPG Maker 2000 1.50 und 1.51</translation>
    </message>
    <message>
        <source>RPG Maker 2000, official English</source>
        <translation>RPG Maker 2000, offizielle englische Fassung</translation>
    </message>
    <message>
        <source>RPG Maker 2003 before 1.05</source>
        <translation>RPG Maker 2003 vor 1.05</translation>
    </message>
    <message>
        <source>RPG Maker 2003 1.05 to 1.09</source>
        <translation>RPG Maker 2003 1.05 bis 1.09</translation>
    </message>
    <message>
        <source>RPG Maker 2003, official English and Steam</source>
        <translation>RPG Maker 2003, offizielle englische Fassung und Steam</translation>
    </message>
</context>
<context>
    <name>GamePlaces</name>
    <message>
        <source>actor</source>
        <translation>Held</translation>
    </message>
    <message>
        <source>battle animation</source>
        <translation>Kampfanimation</translation>
    </message>
    <message>
        <source>battler animation</source>
        <translation>Kampfgrafik-Animation</translation>
    </message>
    <message>
        <source>chipset</source>
        <translation>Chipset</translation>
    </message>
    <message>
        <source>common event</source>
        <translation>gemeinsames Ereignis</translation>
    </message>
    <message>
        <source>map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>monster</source>
        <translation>Monster</translation>
    </message>
    <message>
        <source>skill</source>
        <translation>Fähigkeit</translation>
    </message>
    <message>
        <source>system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>terrain</source>
        <translation>Gelände</translation>
    </message>
    <message>
        <source>troop</source>
        <translation>Monstergruppe</translation>
    </message>
    <message>
        <source>animation sheet</source>
        <translation>Animationsbild</translation>
    </message>
    <message>
        <source>battle backdrop</source>
        <translation>Kampfhintergrund</translation>
    </message>
    <message>
        <source>battle graphic</source>
        <translation>Kampfgrafik</translation>
    </message>
    <message>
        <source>battle system graphic</source>
        <translation>Kampfsystemgrafik</translation>
    </message>
    <message>
        <source>face</source>
        <translation>Gesicht</translation>
    </message>
    <message>
        <source>footstep sound</source>
        <translation>Schrittgeräusch</translation>
    </message>
    <message>
        <source>game over screen</source>
        <translation>Game-Over-Bild</translation>
    </message>
    <message>
        <source>music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>page graphic</source>
        <translation>Grafik der Seite</translation>
    </message>
    <message>
        <source>panorama</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>pose</source>
        <translation>Pose</translation>
    </message>
    <message>
        <source>screen frame</source>
        <translation>Bildschirmrahmen</translation>
    </message>
    <message>
        <source>sound effect</source>
        <translation>Soundeffekt</translation>
    </message>
    <message>
        <source>start battle</source>
        <translation>Kampf beginnen</translation>
    </message>
    <message>
        <source>system graphic</source>
        <translation>Systemgrafik</translation>
    </message>
    <message>
        <source>tileset graphic</source>
        <translation>Chipset-Grafik</translation>
    </message>
    <message>
        <source>timing sound effect</source>
        <translation>Soundeffekt im Ablauf</translation>
    </message>
    <message>
        <source>title screen</source>
        <translation>Titelbild</translation>
    </message>
    <message>
        <source>walking graphic</source>
        <translation>Laufgrafik</translation>
    </message>
    <message>
        <source>weapon animation</source>
        <translation>Waffenanimation</translation>
    </message>
    <message>
        <source>frame A</source>
        <translation>Rahmen A</translation>
    </message>
    <message>
        <source>frame B</source>
        <translation>Rahmen B</translation>
    </message>
    <message>
        <source>boat graphic</source>
        <translation>Bootsgrafik</translation>
    </message>
    <message>
        <source>ship graphic</source>
        <translation>Schiffsgrafik</translation>
    </message>
    <message>
        <source>airship graphic</source>
        <translation>Luftschiffgrafik</translation>
    </message>
    <message>
        <source>title music</source>
        <translation>Titelmusik</translation>
    </message>
    <message>
        <source>battle music</source>
        <translation>Kampfmusik</translation>
    </message>
    <message>
        <source>victory music</source>
        <translation>Siegesmusik</translation>
    </message>
    <message>
        <source>inn music</source>
        <translation>Gasthausmusik</translation>
    </message>
    <message>
        <source>boat music</source>
        <translation>Bootsmusik</translation>
    </message>
    <message>
        <source>ship music</source>
        <translation>Schiffsmusik</translation>
    </message>
    <message>
        <source>airship music</source>
        <translation>Luftschiffmusik</translation>
    </message>
    <message>
        <source>game over music</source>
        <translation>Game-Over-Musik</translation>
    </message>
    <message>
        <source>cursor sound</source>
        <translation>Cursorgeräusch</translation>
    </message>
    <message>
        <source>decision sound</source>
        <translation>Bestätigungsgeräusch</translation>
    </message>
    <message>
        <source>cancel sound</source>
        <translation>Abbruchgeräusch</translation>
    </message>
    <message>
        <source>buzzer sound</source>
        <translation>Fehlergeräusch</translation>
    </message>
    <message>
        <source>battle start sound</source>
        <translation>Geräusch zum Kampfbeginn</translation>
    </message>
    <message>
        <source>escape sound</source>
        <translation>Fluchtgeräusch</translation>
    </message>
    <message>
        <source>monster attack sound</source>
        <translation>Geräusch beim Monsterangriff</translation>
    </message>
    <message>
        <source>monster hurt sound</source>
        <translation>Geräusch bei Treffer auf ein Monster</translation>
    </message>
    <message>
        <source>actor hurt sound</source>
        <translation>Geräusch bei Treffer auf einen Helden</translation>
    </message>
    <message>
        <source>evasion sound</source>
        <translation>Ausweichgeräusch</translation>
    </message>
    <message>
        <source>monster defeated sound</source>
        <translation>Geräusch beim Sieg über ein Monster</translation>
    </message>
    <message>
        <source>item use sound</source>
        <translation>Geräusch beim Gegenstandsgebrauch</translation>
    </message>
    <message>
        <source>show face graphic</source>
        <translation>Gesichtsgrafik anzeigen</translation>
    </message>
    <message>
        <source>change actor graphic</source>
        <translation>Heldengrafik ändern</translation>
    </message>
    <message>
        <source>change actor face</source>
        <translation>Heldengesicht ändern</translation>
    </message>
    <message>
        <source>change vehicle graphic</source>
        <translation>Fahrzeuggrafik ändern</translation>
    </message>
    <message>
        <source>change system BGM</source>
        <translation>System-BGM ändern</translation>
    </message>
    <message>
        <source>change system sound</source>
        <translation>Systemgeräusch ändern</translation>
    </message>
    <message>
        <source>change system graphic</source>
        <translation>Systemgrafik ändern</translation>
    </message>
    <message>
        <source>show picture</source>
        <translation>Bild anzeigen</translation>
    </message>
    <message>
        <source>play BGM</source>
        <translation>BGM abspielen</translation>
    </message>
    <message>
        <source>play sound effect</source>
        <translation>Soundeffekt abspielen</translation>
    </message>
    <message>
        <source>play movie</source>
        <translation>Film abspielen</translation>
    </message>
    <message>
        <source>change panorama</source>
        <translation>Panorama ändern</translation>
    </message>
    <message>
        <source>change battle backdrop</source>
        <translation>Kampfhintergrund ändern</translation>
    </message>
    <message>
        <source>move route: change graphic</source>
        <translation>Bewegungsroute: Grafik ändern</translation>
    </message>
    <message>
        <source>move route: play sound effect</source>
        <translation>Bewegungsroute: Soundeffekt abspielen</translation>
    </message>
    <message>
        <source>set move route: change graphic</source>
        <translation>Bewegungsroute festlegen: Grafik ändern</translation>
    </message>
    <message>
        <source>set move route: play sound effect</source>
        <translation>Bewegungsroute festlegen: Soundeffekt abspielen</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>Datei oder Ordner nicht vorhanden</translation>
    </message>
    <message>
        <source>the name is taken</source>
        <translation>der Name ist vergeben</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>another program holds the file locked</source>
        <translation>ein anderes Programm hält die Datei gesperrt</translation>
    </message>
    <message>
        <source>not a regular file (a device, pipe, socket or folder is never replaced)</source>
        <translation>keine gewöhnliche Datei (ein Gerät, eine Pipe, ein Socket oder ein Ordner wird nie ersetzt)</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>die Datei ist zu groß</translation>
    </message>
    <message>
        <source>the file keeps changing on disk</source>
        <translation>die Datei ändert sich auf dem Datenträger ständig</translation>
    </message>
    <message>
        <source>a name that cannot be stored as it is</source>
        <translation>ein Name, der so nicht gespeichert werden kann</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>der Name ist zu lang</translation>
    </message>
    <message>
        <source>error %1 of the system (%2)</source>
        <translation>Systemfehler %1 (%2)</translation>
    </message>
    <message>
        <source>There is no RPG_RT.exe.</source>
        <translation>Es gibt keine RPG_RT.exe.</translation>
    </message>
    <message>
        <source>There is no RPG_RT.exe; the folder holds %1, EasyRPG Player&apos;s program, which plays the game without it.</source>
        <translation>Es gibt keine RPG_RT.exe; der Ordner enthält %1, das Programm des EasyRPG Player, der das Spiel ohne sie spielt.</translation>
    </message>
    <message>
        <source>There is no RPG_RT.exe; the folder holds %1, which reads the game&apos;s data as a run-time program does.</source>
        <translation>Es gibt keine RPG_RT.exe; der Ordner enthält %1, das die Daten des Spiels wie ein Laufzeitprogramm liest.</translation>
    </message>
    <message>
        <source>RPG_RT.exe cannot be read.</source>
        <translation>RPG_RT.exe kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>RPG_RT.exe is an empty file, not the program.</source>
        <translation>RPG_RT.exe ist eine leere Datei, nicht das Programm.</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a Git LFS pointer, not the program; fetch the real file (git lfs pull).</source>
        <translation>RPG_RT.exe ist ein Git-LFS-Zeiger, nicht das Programm; holen Sie die echte Datei (git lfs pull).</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a text file, not a program.</source>
        <translation>RPG_RT.exe ist eine Textdatei, kein Programm.</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a DOS program (or a damaged one), not a Windows program.</source>
        <translation>RPG_RT.exe ist ein DOS-Programm (oder ein beschädigtes), kein Windows-Programm.</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a 64-bit Windows program, not the games&apos; 32-bit run-time program.</source>
        <translation>RPG_RT.exe ist ein 64-Bit-Windows-Programm, nicht das 32-Bit-Laufzeitprogramm der Spiele.</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a Windows program for another processor.</source>
        <translation>RPG_RT.exe ist ein Windows-Programm für einen anderen Prozessor.</translation>
    </message>
    <message>
        <source>RPG_RT.exe is not a Windows program.</source>
        <translation>RPG_RT.exe ist kein Windows-Programm.</translation>
    </message>
    <message>
        <source>KELDRIN_PLAYER has a quote that is not closed</source>
        <translation>KELDRIN_PLAYER enthält ein Anführungszeichen, das nicht geschlossen wird</translation>
    </message>
    <message>
        <source>%1 was not found</source>
        <translation>%1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the project folder %1 does not exist</source>
        <translation>der Projektordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>wine is not installed, and KELDRIN_PLAYER names no other player</source>
        <translation>wine ist nicht installiert, und KELDRIN_PLAYER nennt keinen anderen Player</translation>
    </message>
    <message>
        <source>the player “%1” (KELDRIN_PLAYER) was not found</source>
        <translation>der Player „%1“ (KELDRIN_PLAYER) wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the player “%1” is not an executable program</source>
        <translation>der Player „%1“ ist kein ausführbares Programm</translation>
    </message>
    <message>
        <source>the player “%1” could not be run: %2</source>
        <translation>der Player „%1“ konnte nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <source>The game could not be started: %1.</source>
        <translation>Das Spiel konnte nicht gestartet werden: %1.</translation>
    </message>
    <message>
        <source>“%1” cannot be written in code page %2: it has characters that code page has no place for.</source>
        <translation>„%1“ kann nicht in Codepage %2 geschrieben werden: Es enthält Zeichen, die diese Codepage nicht hat.</translation>
    </message>
    <message>
        <source>A line break cannot be part of the value.</source>
        <translation>Ein Zeilenumbruch kann nicht Teil des Wertes sein.</translation>
    </message>
    <message>
        <source>The value is not valid text.</source>
        <translation>Der Wert ist kein gültiger Text.</translation>
    </message>
    <message>
        <source>The value is longer than the %1 bytes that the game&apos;s settings take.</source>
        <translation>Der Wert ist länger als die %1 Bytes, die die Einstellungen des Spiels aufnehmen.</translation>
    </message>
    <message>
        <source>Code page %1 is not one the games use or this system knows.</source>
        <translation>Codepage %1 wird von den Spielen nicht verwendet oder ist diesem System unbekannt.</translation>
    </message>
    <message>
        <source>event %1</source>
        <translation>Ereignis %1</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>command %1 (%2)</source>
        <translation>Befehl %1 (%2)</translation>
    </message>
    <message>
        <source>%1 is missing or cannot be read: the game cannot start without it.</source>
        <translation>%1 fehlt oder kann nicht gelesen werden: Ohne diese Datei startet das Spiel nicht.</translation>
    </message>
    <message>
        <source>%1 is damaged: what comes after the damage was not read.</source>
        <translation>%1 ist beschädigt: Was nach der beschädigten Stelle kommt, wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>“%1” is not an engine EasyRPG Player knows.</source>
        <translation>„%1“ ist keine Engine, die EasyRPG Player kennt.</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>der Name ist leer</translation>
    </message>
    <message>
        <source>“.” and “..” name folders that already exist</source>
        <translation>„.“ und „..“ bezeichnen Ordner, die es schon gibt</translation>
    </message>
    <message>
        <source>the name holds a control character</source>
        <translation>der Name enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <source>the name holds a character that Windows forbids (\ / : * ? &quot; &lt; &gt; |)</source>
        <translation>der Name enthält ein Zeichen, das Windows verbietet (\ / : * ? &quot; &lt; &gt; |)</translation>
    </message>
    <message>
        <source>the name ends in a dot or a blank, which Windows drops</source>
        <translation>der Name endet auf einen Punkt oder ein Leerzeichen, die Windows weglässt</translation>
    </message>
    <message>
        <source>“%1” is a device name that Windows reserves (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9, LPT1-9, also with ¹ ² ³)</source>
        <translation>„%1“ ist ein Gerätename, den Windows reserviert (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9, LPT1-9, auch mit ¹ ² ³)</translation>
    </message>
    <message>
        <source>a name that begins with a dot hides the project</source>
        <translation>ein Name, der mit einem Punkt beginnt, verbirgt das Projekt</translation>
    </message>
    <message>
        <source>it is a link to a file outside the project folder, which is never written</source>
        <translation>es ist eine Verknüpfung auf eine Datei außerhalb des Projektordners, die nie beschrieben wird</translation>
    </message>
    <message>
        <source>%1 (%2).</source>
        <comment>a sentence with its reason</comment>
        <translation>%1 (%2).</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the end of a sentence</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 is a link that leads out of the run-time package (to %2).</source>
        <translation>%1 ist ein Link, der aus dem Laufzeitpaket hinausführt (nach %2).</translation>
    </message>
    <message>
        <source>%1 is no regular file (a device, pipe or socket).</source>
        <translation>%1 ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket).</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be followed to a file.</source>
        <translation>%1 führt zu keiner Datei.</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>EasyRPG&apos;s web player</source>
        <translation>EasyRPGs Web-Player</translation>
    </message>
    <message>
        <source>EasyRPG Player</source>
        <translation>EasyRPG Player</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>two sentences</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>ShipProblems</name>
    <message>
        <source>The game&apos;s data is damaged or incomplete.</source>
        <translation>Die Daten des Spiels sind beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>One file is found neither in the project nor in a run-time package, so the game cannot hold everything it uses.</source>
        <translation>Eine Datei findet sich weder im Projekt noch in einem Laufzeitpaket, daher kann das Spiel nicht alles enthalten, was es verwendet.</translation>
    </message>
    <message numerus="yes">
        <source>%n files are found neither in the project nor in a run-time package, so the game cannot hold everything it uses.</source>
        <translation>
            <numerusform>%n Datei findet sich weder im Projekt noch in einem Laufzeitpaket, daher kann das Spiel nicht alles enthalten, was es verwendet.</numerusform>
            <numerusform>%n Dateien finden sich weder im Projekt noch in einem Laufzeitpaket, daher kann das Spiel nicht alles enthalten, was es verwendet.</numerusform>
        </translation>
    </message>
    <message>
        <source>One file is found neither in the project nor in a run-time package: %1.</source>
        <translation>Eine Datei findet sich weder im Projekt noch in einem Laufzeitpaket: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n files are found neither in the project nor in a run-time package (the first: %1).</source>
        <translation>
            <numerusform>%n Datei findet sich weder im Projekt noch in einem Laufzeitpaket (die erste: %1).</numerusform>
            <numerusform>%n Dateien finden sich weder im Projekt noch in einem Laufzeitpaket (die erste: %1).</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a link: files are copied only into the project&apos;s own folders.</source>
        <translation>%1 ist ein Link: Dateien werden nur in die eigenen Ordner des Projekts kopiert.</translation>
    </message>
    <message>
        <source>A folder cannot be made: %1.</source>
        <translation>Ein Ordner kann nicht angelegt werden: %1.</translation>
    </message>
    <message>
        <source>A file cannot be read: %1.</source>
        <translation>Eine Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>A file cannot be written: %1.</source>
        <translation>Eine Datei kann nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>The project folder cannot be listed: %1.</source>
        <translation>Der Inhalt des Projektordners kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>A file cannot be copied: %1.</source>
        <translation>Eine Datei kann nicht kopiert werden: %1.</translation>
    </message>
    <message>
        <source>The written files cannot be flushed to the disk: %1.</source>
        <translation>Die geschriebenen Dateien können nicht auf den Datenträger gebracht werden: %1.</translation>
    </message>
    <message>
        <source>The written copy cannot be given its name: %1.</source>
        <translation>Die geschriebene Kopie kann ihren Namen nicht erhalten: %1.</translation>
    </message>
    <message>
        <source>After the copies, %1 is still not found in the project.</source>
        <translation>Nach dem Kopieren findet sich %1 noch immer nicht im Projekt.</translation>
    </message>
    <message>
        <source>FullPackageFlag could not be set.</source>
        <translation>FullPackageFlag konnte nicht gesetzt werden.</translation>
    </message>
    <message>
        <source>FullPackageFlag cannot be set in the release&apos;s RPG_RT.ini.</source>
        <translation>FullPackageFlag kann in der RPG_RT.ini der Veröffentlichung nicht gesetzt werden.</translation>
    </message>
    <message>
        <source>FullPackageFlag was written but does not read back as 1.</source>
        <translation>FullPackageFlag wurde geschrieben, liest sich aber nicht als 1 zurück.</translation>
    </message>
    <message>
        <source>No target is chosen.</source>
        <translation>Es ist kein Ziel gewählt.</translation>
    </message>
    <message>
        <source>No output folder is given.</source>
        <translation>Es ist kein Ausgabeordner angegeben.</translation>
    </message>
    <message>
        <source>The output folder lies inside the project; choose one outside it.</source>
        <translation>Der Ausgabeordner liegt im Projekt; wählen Sie einen außerhalb davon.</translation>
    </message>
    <message>
        <source>%1 exists already; remove it or choose another output folder.</source>
        <translation>%1 existiert bereits; entfernen Sie es, oder wählen Sie einen anderen Ausgabeordner.</translation>
    </message>
    <message>
        <source>It was cancelled.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The project has no RPG_RT.ini.</source>
        <translation>Das Projekt hat keine RPG_RT.ini.</translation>
    </message>
    <message>
        <source>The release for %1 reads back damaged.</source>
        <translation>Die Veröffentlichung für %1 ist beim Zurücklesen beschädigt.</translation>
    </message>
    <message>
        <source>The check of the release for %1 finds %2 missing.</source>
        <translation>Die Prüfung der Veröffentlichung für %1 findet %2 nicht.</translation>
    </message>
    <message>
        <source>A folder cannot be made in %1.</source>
        <translation>In %1 kann kein Ordner angelegt werden.</translation>
    </message>
    <message>
        <source>%1 changed while it was read.</source>
        <translation>%1 hat sich beim Lesen geändert.</translation>
    </message>
    <message>
        <source>%1 changed while the release was written.</source>
        <translation>%1 hat sich geändert, während die Veröffentlichung geschrieben wurde.</translation>
    </message>
    <message>
        <source>The web player&apos;s index needs ICU&apos;s library (libicu72), which this system lacks.</source>
        <translation>Der Index des Web-Players braucht die Bibliothek von ICU (libicu72), die diesem System fehlt.</translation>
    </message>
    <message>
        <source>The marker of %1 cannot be removed.</source>
        <translation>Die Markierung von %1 kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>%1 exists already.</source>
        <translation>%1 existiert bereits.</translation>
    </message>
    <message>
        <source>The archive was not written: %1.</source>
        <translation>Das Archiv wurde nicht geschrieben: %1.</translation>
    </message>
    <message>
        <source>The archive holds %1 outside the game&apos;s folder.</source>
        <translation>Das Archiv enthält %1 außerhalb des Spielordners.</translation>
    </message>
    <message>
        <source>The archive holds %1, which the release does not list.</source>
        <translation>Das Archiv enthält %1, das die Veröffentlichung nicht aufführt.</translation>
    </message>
    <message>
        <source>The archive cannot be read back: %1.</source>
        <translation>Das Archiv kann nicht zurückgelesen werden: %1.</translation>
    </message>
    <message>
        <source>The archive holds fewer files than the release lists.</source>
        <translation>Das Archiv enthält weniger Dateien, als die Veröffentlichung aufführt.</translation>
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
    <message>
        <source>Engine…</source>
        <translation>Spiel-Engine…</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Spiel-Engine</translation>
    </message>
    <message>
        <source>The engine EasyRPG Player plays the game as, written into the game&apos;s EasyRPG.ini ([Game] Engine):</source>
        <translation>Die Engine, als die EasyRPG Player das Spiel spielt, eingetragen in die EasyRPG.ini des Spiels ([Game] Engine):</translation>
    </message>
    <message>
        <source>None: EasyRPG Player guesses</source>
        <translation>Keine: EasyRPG Player rät</translation>
    </message>
    <message>
        <source> (what RPG_RT.exe is)</source>
        <translation> (was RPG_RT.exe ist)</translation>
    </message>
    <message>
        <source> (chosen now)</source>
        <translation> (jetzt gewählt)</translation>
    </message>
    <message>
        <source>The game&apos;s engine has been written into EasyRPG.ini: </source>
        <translation>Die Engine des Spiels wurde in die EasyRPG.ini eingetragen: </translation>
    </message>
    <message>
        <source>The game&apos;s engine wasn&apos;t changed.</source>
        <translation>Die Engine des Spiels wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The game&apos;s engine could not be written into EasyRPG.ini.</source>
        <translation>Die Engine des Spiels konnte nicht in die EasyRPG.ini eingetragen werden.</translation>
    </message>
    <message>
        <source>Engine: </source>
        <translation>Spiel-Engine: </translation>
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
    <name>TReleaseDlg</name>
    <message>
        <source>Release…</source>
        <translation>Veröffentlichen…</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Targets</source>
        <translation>Ziele</translation>
    </message>
    <message>
        <source>&amp;Windows: a zip archive of the game</source>
        <translation>&amp;Windows: ein ZIP-Archiv des Spiels</translation>
    </message>
    <message>
        <source>We&amp;b: a folder for EasyRPG&apos;s web player, with its file index</source>
        <translation>We&amp;b: ein Ordner für den Web-Player von EasyRPG, mit seinem Dateiindex</translation>
    </message>
    <message>
        <source>&amp;EasyRPG Player: a folder for Linux, Android and handhelds</source>
        <translation>&amp;EasyRPG Player: ein Ordner für Linux, Android und Handhelds</translation>
    </message>
    <message>
        <source>Choose the folder the release goes into.</source>
        <translation>Wählen Sie den Ordner, in den die Veröffentlichung geschrieben wird.</translation>
    </message>
    <message>
        <source>Choose a run-time package folder to search first.</source>
        <translation>Wählen Sie einen Ordner mit einem Laufzeitpaket, der zuerst durchsucht wird.</translation>
    </message>
    <message>
        <source>&amp;Output folder:</source>
        <translation>&amp;Ausgabeordner:</translation>
    </message>
    <message>
        <source>&amp;Run-time package folder (optional; the ones found are searched too):</source>
        <translation>&amp;Laufzeitpaket-Ordner (freiwillig; die gefundenen werden ebenfalls durchsucht):</translation>
    </message>
    <message>
        <source>Also ship files nothing refers &amp;to</source>
        <translation>Auch Dateien mi&amp;tliefern, auf die nichts verweist</translation>
    </message>
    <message>
        <source>Leave the run-time package&apos;s files out (players &amp;install it)</source>
        <translation>Dateien des Laufzeitpakets weglassen (Spieler &amp;installieren es)</translation>
    </message>
    <message>
        <source>Release even when files are &amp;missing everywhere</source>
        <translation>Auch veröffentlichen, wenn Dateien überall &amp;fehlen</translation>
    </message>
    <message>
        <source>Summary of the release</source>
        <translation>Zusammenfassung der Veröffentlichung</translation>
    </message>
    <message>
        <source>Re&amp;lease</source>
        <translation>&amp;Veröffentlichen</translation>
    </message>
    <message>
        <source>Checking the game…</source>
        <translation>Das Spiel wird geprüft…</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
    <message>
        <source>Reading the files and their checksums…</source>
        <translation>Die Dateien und ihre Prüfsummen werden gelesen…</translation>
    </message>
    <message>
        <source>Writing the %1 release…</source>
        <translation>Die Veröffentlichung „%1“ wird geschrieben…</translation>
    </message>
    <message>
        <source>The release was not written, and nothing was left behind.</source>
        <translation>Die Veröffentlichung wurde nicht geschrieben, und nichts wurde zurückgelassen.</translation>
    </message>
    <message>
        <source>The release is written, and each target was checked again after it was written.</source>
        <translation>Die Veröffentlichung ist geschrieben, und jedes Ziel wurde danach erneut geprüft.</translation>
    </message>
    <message>
        <source>  Add EasyRPG Player&apos;s web program files beside it to play it in a browser; they are not part of the release.</source>
        <translation>  Legen Sie die Web-Programmdateien von EasyRPG Player daneben, um es im Browser zu spielen; sie gehören nicht zur Veröffentlichung.</translation>
    </message>
    <message>
        <source>The release holds every file it uses (FullPackageFlag=1).</source>
        <translation>Die Veröffentlichung enthält jede Datei, die sie braucht (FullPackageFlag=1).</translation>
    </message>
    <message>
        <source>Players need the run-time package (FullPackageFlag=0).</source>
        <translation>Spieler brauchen das Laufzeitpaket (FullPackageFlag=0).</translation>
    </message>
    <message>
        <source>Manifest: %1</source>
        <translation>Inhaltsverzeichnis: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 (%n file(s), %3)</source>
        <translation>
            <numerusform>%1: %2 (%n Datei, %3)</numerusform>
            <numerusform>%1: %2 (%n Dateien, %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Shipped: %n file(s)</source>
        <translation>
            <numerusform>Mitgeliefert: %n Datei</numerusform>
            <numerusform>Mitgeliefert: %n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Left out: %n file(s) (saves, backups, leftovers, unused)</source>
        <translation>
            <numerusform>Weggelassen: %n Datei (Spielstände, Sicherungen, Überbleibsel, Unbenutztes)</numerusform>
            <numerusform>Weggelassen: %n Dateien (Spielstände, Sicherungen, Überbleibsel, Unbenutztes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Missing, released without them: %n file(s)</source>
        <translation>
            <numerusform>Fehlend, ohne sie veröffentlicht: %n Datei</numerusform>
            <numerusform>Fehlend, ohne sie veröffentlicht: %n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Tick “%1” to release the game without them.</source>
        <translation>Setzen Sie das Häkchen bei „%1“, um das Spiel ohne sie zu veröffentlichen.</translation>
    </message>
    <message>
        <source>Found neither in the project nor in a run-time package:</source>
        <translation>Weder im Projekt noch in einem Laufzeitpaket gefunden:</translation>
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
<context>
    <name>Window</name>
    <message>
        <source>(the game has no title)</source>
        <translation>(das Spiel hat keinen Titel)</translation>
    </message>
    <message>
        <source>Shift+F10 or the Menu key opens the project menu: check game files (F7), code page (F8), engine (F9), release (F11), about (F1).</source>
        <translation>Umschalt+F10 oder die Menütaste öffnet das Projektmenü: Spieldateien prüfen (F7), Codepage (F8), Spiel-Engine (F9), Veröffentlichen (F11), Info (F1).</translation>
    </message>
</context>
</TS>
