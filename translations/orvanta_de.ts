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
    <name>Form_MifareUltraLight</name>
    <message>
        <source>HF Reset</source>
        <translation>HF-Reset</translation>
    </message>
    <message>
        <source>REQA</source>
        <translation>REQA</translation>
    </message>
    <message>
        <source>WUPA</source>
        <translation>WUPA</translation>
    </message>
    <message>
        <source>Anticollision 1</source>
        <translation>Antikollision 1</translation>
    </message>
    <message>
        <source>Select 1</source>
        <translation>Select 1</translation>
    </message>
    <message>
        <source>Anticollision 2</source>
        <translation>Antikollision 2</translation>
    </message>
    <message>
        <source>Select 2</source>
        <translation>Select 2</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Halt</translation>
    </message>
    <message>
        <source>Activate Card</source>
        <translation>Karte aktivieren</translation>
    </message>
    <message>
        <source>UID is not complete</source>
        <translation>UID ist nicht vollständig</translation>
    </message>
    <message>
        <source>Activate Card (REQA-AC-SEL)</source>
        <translation>Karte aktivieren (REQA-AC-SEL)</translation>
    </message>
    <message>
        <source>  &lt;- Card with UID: </source>
        <translation>  &lt;- Karte mit UID: </translation>
    </message>
    <message>
        <source> activated<byte value="xd"/>
</source>
        <translation> aktiviert<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Orvanta - Mifare Ultra Light</source>
        <translation>Orvanta - Mifare Ultra Light</translation>
    </message>
    <message>
        <source>ISO/IEC14443-3  Card Activation</source>
        <translation>ISO/IEC14443-3  Kartenaktivierung</translation>
    </message>
    <message>
        <source>Card Activation</source>
        <translation>Kartenaktivierung</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Ultra Light Read (16 Byte)</source>
        <translation>Ultra Light lesen (16 Byte)</translation>
    </message>
    <message>
        <source>Ultra Light Write (4 Byte)</source>
        <translation>Ultra Light schreiben (4 Byte)</translation>
    </message>
    <message>
        <source>Card Type</source>
        <translation>Kartentyp</translation>
    </message>
    <message>
        <source>Card UID</source>
        <translation>Karten-UID</translation>
    </message>
    <message>
        <source>ATQA</source>
        <translation>ATQA</translation>
    </message>
    <message>
        <source>SAK</source>
        <translation>SAK</translation>
    </message>
    <message>
        <source>Read page</source>
        <translation>Seite lesen</translation>
    </message>
    <message>
        <source>Page 0 .. 15</source>
        <translation>Seite 0 .. 15</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Alle lesen</translation>
    </message>
    <message>
        <source>HEX</source>
        <translation>HEX</translation>
    </message>
    <message>
        <source>Byte 0</source>
        <translation>Byte 0</translation>
    </message>
    <message>
        <source>HEX Byte %1</source>
        <translation>HEX-Byte %1</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Write page</source>
        <translation>Seite schreiben</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>  &lt;- Data: </source>
        <translation>  &lt;- Daten: </translation>
    </message>
    <message>
        <source>Write Page %1  &lt;- Error: invalid hex in Byte %2<byte value="xd"/>
</source>
        <translation>Seite %1 schreiben  &lt;- Fehler: ungültige Hex-Ziffern in Byte %2<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Do you really want to write the LOCK bytes?</source>
        <translation>Sollen die LOCK-Bytes wirklich geschrieben werden?</translation>
    </message>
    <message>
        <source>Do you really want to write the OPT?</source>
        <translation>Soll die OTP-Seite wirklich geschrieben werden?</translation>
    </message>
    <message>
        <source>Write Page </source>
        <translation>Schreibe Seite </translation>
    </message>
    <message>
        <source>(Data: 0x</source>
        <translation>(Daten: 0x</translation>
    </message>
    <message>
        <source> USB Communication</source>
        <translation> USB-Kommunikation</translation>
    </message>
    <message>
        <source> Incorrect Serial Frame</source>
        <translation> Fehlerhafter serieller Rahmen</translation>
    </message>
    <message>
        <source> No Card present</source>
        <translation> Keine Karte vorhanden</translation>
    </message>
    <message>
        <source>  &lt;- Error: 0x</source>
        <translation>  &lt;- Fehler: 0x</translation>
    </message>
    <message>
        <source>Page 0 (Serial Number)</source>
        <translation>Seite 0 (Seriennummer)</translation>
    </message>
    <message>
        <source>Page 1 (Serial Number)</source>
        <translation>Seite 1 (Seriennummer)</translation>
    </message>
    <message>
        <source>Page 2 (Internal/Lock)</source>
        <translation>Seite 2 (Intern/Sperre)</translation>
    </message>
    <message>
        <source>Page 3 (OTP)</source>
        <translation>Seite 3 (OTP)</translation>
    </message>
    <message>
        <source>Page %1 (Data)</source>
        <translation>Seite %1 (Daten)</translation>
    </message>
    <message>
        <source>Read Page 13 to 15; 0  </source>
        <translation>Seiten 13 bis 15; 0 lesen</translation>
    </message>
    <message>
        <source>Read Page 14, 15; 0, 1 </source>
        <translation>Seiten 14, 15; 0, 1 lesen</translation>
    </message>
    <message>
        <source>Read Page 15, 0 to 2   </source>
        <translation>Seiten 15, 0 bis 2 lesen</translation>
    </message>
    <message>
        <source>Read Page %1 to %2</source>
        <translation>Seiten %1 bis %2 lesen</translation>
    </message>
</context>
<context>
    <name>Form_ShowCards</name>
    <message>
        <source>ISO14443 Card Polling</source>
        <translation>ISO14443-Kartenabfrage</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Cards in the field</source>
        <translation>Karten im Feld</translation>
    </message>
    <message>
        <source>Orvanta - Show Cards</source>
        <translation>Orvanta - Karten anzeigen</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Kartenverlauf</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Export History...</source>
        <translation>Verlauf exportieren...</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Verlauf leeren</translation>
    </message>
    <message>
        <source>Copy UID</source>
        <translation>UID kopieren</translation>
    </message>
    <message>
        <source>Add to Reader List</source>
        <translation>Zur Liste des Lesegeräts hinzufügen</translation>
    </message>
    <message>
        <source>Added to the reader&apos;s UID list: %1, already listed: %2.</source>
        <translation>Zur UID-Liste des Lesegeräts hinzugefügt: %1, bereits enthalten: %2.</translation>
    </message>
    <message>
        <source>The card list could not be read completely. Nothing was added.</source>
        <translation>Die Kartenliste konnte nicht vollständig gelesen werden. Es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Max number of Cards!</source>
        <translation>Maximale Anzahl an Karten erreicht!</translation>
    </message>
    <message>
        <source>Writing the UID list to the reader failed.</source>
        <translation>Das Schreiben der UID-Liste in das Lesegerät ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The history holds at most %1 cards: the oldest %2 make room for new ones at a time.</source>
        <translation>Der Verlauf fasst höchstens %1 Karten: Die ältesten %2 machen jeweils Platz für neue.</translation>
    </message>
    <message>
        <source>Exporting the history failed: </source>
        <translation>Der Export des Verlaufs ist fehlgeschlagen: </translation>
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
    <name>HistoryTableModel</name>
    <message>
        <source>Times seen</source>
        <translation>Gesehen</translation>
    </message>
    <message>
        <source>new</source>
        <translation>neu</translation>
    </message>
    <message>
        <source>UID</source>
        <translation>UID</translation>
    </message>
    <message>
        <source>Card type</source>
        <translation>Kartentyp</translation>
    </message>
    <message>
        <source>First seen</source>
        <translation>Zuerst gesehen</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Zuletzt gesehen</translation>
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
