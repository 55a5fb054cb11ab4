<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileActions</name>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Log to File</source>
        <translation>Protokoll in Datei</translation>
    </message>
    <message>
        <source>Log files (*.log);;Text files (*.txt)</source>
        <translation>Protokolldateien (*.log);;Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Save Log As</source>
        <translation>Protokoll speichern unter</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Verlauf exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Back Up to File</source>
        <translation>In Datei sichern</translation>
    </message>
    <message>
        <source>EEPROM images (*.bin)</source>
        <translation>EEPROM-Abbilder (*.bin)</translation>
    </message>
    <message>
        <source>Restore from File</source>
        <translation>Aus Datei wiederherstellen</translation>
    </message>
    <message>
        <source>Export Card List</source>
        <translation>Kartenliste exportieren</translation>
    </message>
    <message>
        <source>Import Card List</source>
        <translation>Kartenliste importieren</translation>
    </message>
</context>
<context>
    <name>Form_Info</name>
    <message>
        <source>Version 2.0</source>
        <translation>Version 2.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Orvanta</source>
        <translation>Über Orvanta</translation>
    </message>
</context>
<context>
    <name>Form_Terminal</name>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Orvanta - Terminal</source>
        <translation>Orvanta - Terminal</translation>
    </message>
    <message>
        <source>Terminal log stopped: %1</source>
        <translation>Terminal-Protokoll beendet: %1</translation>
    </message>
</context>
<context>
    <name>MDIForm_main</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>MF RC522 Reader</source>
        <translation>MF-RC522-Lesegerät</translation>
    </message>
    <message>
        <source>Open Interface</source>
        <translation>Schnittstelle öffnen</translation>
    </message>
    <message>
        <source>Close Interface</source>
        <translation>Schnittstelle schließen</translation>
    </message>
    <message>
        <source>Choose Port...</source>
        <translation>Anschluss wählen...</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Black Background</source>
        <translation>Schwarzer Hintergrund</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>HEX</source>
        <translation>HEX</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Log to File...</source>
        <translation>Protokoll in Datei...</translation>
    </message>
    <message>
        <source>Timestamps</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Serial Communication Debug</source>
        <translation>Serielle Kommunikation protokollieren</translation>
    </message>
    <message>
        <source>Save Log As...</source>
        <translation>Protokoll speichern unter...</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Mifare UltraLight</source>
        <translation>Mifare UltraLight</translation>
    </message>
    <message>
        <source>Show All Cards</source>
        <translation>Alle Karten anzeigen</translation>
    </message>
    <message>
        <source>Access Control</source>
        <translation>Zutrittskontrolle</translation>
    </message>
    <message>
        <source>Card Memory</source>
        <translation>Kartenspeicher</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>  Reader Connected  </source>
        <translation>  Lesegerät verbunden  </translation>
    </message>
    <message>
        <source>Open Reader Port Failed</source>
        <translation>Öffnen des Lesegeräte-Anschlusses fehlgeschlagen</translation>
    </message>
    <message>
        <source>The reader port</source>
        <translation>Der Anschluss des Lesegeräts</translation>
    </message>
    <message>
        <source>%1 opened, but setting up its line failed (status %2).</source>
        <translation>%1 wurde geöffnet, aber das Einrichten der Leitung ist fehlgeschlagen (Status %2).</translation>
    </message>
    <message>
        <source>Reader disconnected</source>
        <translation>Lesegerät getrennt</translation>
    </message>
    <message>
        <source>Reader connected again</source>
        <translation>Lesegerät wieder verbunden</translation>
    </message>
    <message>
        <source>Close Reader Port Failed</source>
        <translation>Schließen des Lesegeräte-Anschlusses fehlgeschlagen</translation>
    </message>
    <message>
        <source>Terminal log not started: %1</source>
        <translation>Terminal-Protokoll nicht gestartet: %1</translation>
    </message>
    <message>
        <source>The log was not saved: %1</source>
        <translation>Das Protokoll wurde nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>PortDialog</name>
    <message>
        <source>Choose Port</source>
        <translation>Anschluss wählen</translation>
    </message>
    <message>
        <source>&amp;Serial ports (FTDI first):</source>
        <translation>&amp;Serielle Anschlüsse (FTDI zuerst):</translation>
    </message>
    <message>
        <source>Port &amp;name:</source>
        <translation>Anschluss&amp;name:</translation>
    </message>
    <message>
        <source>Serial ports</source>
        <translation>Serielle Anschlüsse</translation>
    </message>
    <message>
        <source>Port name</source>
        <translation>Anschlussname</translation>
    </message>
    <message>
        <source>the first FTDI port</source>
        <translation>der erste FTDI-Anschluss</translation>
    </message>
</context>
<context>
    <name>PortInfoBar</name>
    <message>
        <source>Choose Port...</source>
        <translation>Anschluss wählen...</translation>
    </message>
    <message>
        <source>Use Simulated Board</source>
        <translation>Simulierte Platine verwenden</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ausblenden</translation>
    </message>
</context>
</TS>
