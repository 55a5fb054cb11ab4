<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Batch</name>
    <message>
        <source>verified</source>
        <translation>geprüft</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>gesperrt</translation>
    </message>
    <message>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>The tag shows %1 as locked.</source>
        <translation>Das Tag zeigt %1 als gesperrt.</translation>
    </message>
    <message>
        <source>This tag was written earlier in this run.</source>
        <translation>Dieses Tag wurde in diesem Lauf schon beschrieben.</translation>
    </message>
    <message>
        <source>The tag holds this content already.</source>
        <translation>Das Tag enthält diesen Inhalt bereits.</translation>
    </message>
    <message>
        <source>Not a tag of the Ultralight family (SAK %1).</source>
        <translation>Kein Tag der Ultralight-Familie (SAK %1).</translation>
    </message>
    <message>
        <source>Read back, the tag holds other content than was written.</source>
        <translation>Zurückgelesen enthält das Tag einen anderen Inhalt als geschrieben.</translation>
    </message>
    <message>
        <source>The tag could not be read back: %1</source>
        <translation>Das Tag konnte nicht zurückgelesen werden: %1</translation>
    </message>
    <message>
        <source>Not made read-only: %1</source>
        <translation>Nicht schreibgeschützt: %1</translation>
    </message>
    <message>
        <source>The template has a { without its }: %1.</source>
        <translation>Die Vorlage hat eine { ohne ihre }: %1.</translation>
    </message>
    <message>
        <source>The template has a } that closes nothing (write }} for one): %1.</source>
        <translation>Die Vorlage hat eine }, die nichts schließt (}} schreibt eine): %1.</translation>
    </message>
    <message>
        <source>The width of {%1} is not a number from 1 to 19.</source>
        <translation>Die Breite von {%1} ist keine Zahl von 1 bis 19.</translation>
    </message>
    <message>
        <source>The template names {%1}, which is neither uid, n nor a column of the CSV file.</source>
        <translation>Die Vorlage nennt {%1}, das weder uid noch n noch eine Spalte der CSV-Datei ist.</translation>
    </message>
    <message>
        <source>The template has an empty {} (write {{ for a brace).</source>
        <translation>Die Vorlage hat ein leeres {} ({{ schreibt eine Klammer).</translation>
    </message>
    <message>
        <source>The CSV file is empty: its first line names the columns.</source>
        <translation>Die CSV-Datei ist leer: Ihre erste Zeile nennt die Spalten.</translation>
    </message>
    <message>
        <source>Line %1 of the CSV file opens a quote that is never closed.</source>
        <translation>Zeile %1 der CSV-Datei öffnet ein Anführungszeichen, das nie geschlossen wird.</translation>
    </message>
    <message>
        <source>Line %1 of the CSV file has text after a closing quote.</source>
        <translation>Zeile %1 der CSV-Datei hat Text nach einem schließenden Anführungszeichen.</translation>
    </message>
    <message>
        <source>Line %1 of the CSV file has another number of fields than its header.</source>
        <translation>Zeile %1 der CSV-Datei hat eine andere Anzahl Felder als ihre Kopfzeile.</translation>
    </message>
    <message>
        <source>The CSV file&apos;s header names a column twice or leaves one without a name.</source>
        <translation>Die Kopfzeile der CSV-Datei nennt eine Spalte zweimal oder lässt eine ohne Namen.</translation>
    </message>
    <message>
        <source>The CSV file has a header and no rows.</source>
        <translation>Die CSV-Datei hat eine Kopfzeile und keine Zeilen.</translation>
    </message>
    <message>
        <source>every tag of this run</source>
        <translation>jedes Tag dieses Laufs</translation>
    </message>
    <message>
        <source>each of the %1 tags of this run</source>
        <translation>jedes der %1 Tags dieses Laufs</translation>
    </message>
    <message>
        <source>After it verified, %1 is made read-only: its capability container and its lock bits are set for good. This cannot be undone on those tags. Go on?</source>
        <translation>Nach der Prüfung wird %1 schreibgeschützt: Capability Container und Sperrbits werden endgültig gesetzt. Das lässt sich auf diesen Tags nicht rückgängig machen. Fortfahren?</translation>
    </message>
    <message>
        <source>%1 tags written (%2 verified, %3 locked, %4 not verified), %5 skipped, %6 refused, %7 failed</source>
        <translation>%1 Tags geschrieben (%2 geprüft, %3 gesperrt, %4 nicht geprüft), %5 übersprungen, %6 abgelehnt, %7 fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>CardMemoryText</name>
    <message>
        <source>1 page</source>
        <translation>1 Seite</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 Seiten</translation>
    </message>
    <message>
        <source>%1 exchanges</source>
        <translation>%1 Austausche</translation>
    </message>
    <message>
        <source>  &lt;- %1, UID %2, %3<byte value="xd"/>
</source>
        <translation>  &lt;- %1, UID %2, %3<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>  &lt;- Error: %1, no card read<byte value="xd"/>
</source>
        <translation>  &lt;- Fehler: %1, keine Karte gelesen<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>  &lt;- UID %1, SAK %2: not a tag of the Ultralight family<byte value="xd"/>
</source>
        <translation>  &lt;- UID %1, SAK %2: kein Tag der Ultralight-Familie<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>  &lt;- %1UID %2: pages from %3 on refused, read-protected by a password; %4 kept, %5, %6<byte value="xd"/>
</source>
        <translation>  &lt;- %1UID %2: Seiten ab %3 verweigert, durch ein Passwort lesegeschützt; %4 behalten, %5, %6<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>unvollständig</translation>
    </message>
    <message>
        <source>size unknown</source>
        <translation>Größe unbekannt</translation>
    </message>
    <message>
        <source>another card answered</source>
        <translation>eine andere Karte hat geantwortet</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source> at page %1</source>
        <translation> bei Seite %1</translation>
    </message>
    <message>
        <source>  &lt;- %1%2; %3 kept, incomplete, %4<byte value="xd"/>
</source>
        <translation>  &lt;- %1%2; %3 behalten, unvollständig, %4<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The card stopped answering at page %1, %2: was it taken away? The %3 read so far are shown, marked incomplete.</source>
        <translation>Die Karte hat bei Seite %1 aufgehört zu antworten, %2: Wurde sie entfernt? Die bisher gelesenen %3 werden angezeigt und als unvollständig markiert.</translation>
    </message>
    <message>
        <source>The card refused to give page %1 (it may be protected by a password). The %2 read so far are shown, marked incomplete.</source>
        <translation>Die Karte hat Seite %1 verweigert (sie ist möglicherweise durch ein Passwort geschützt). Die bisher gelesenen %2 werden angezeigt und als unvollständig markiert.</translation>
    </message>
    <message>
        <source>Another card answered in the middle of the read. The %1 read from the first card are shown, marked incomplete.</source>
        <translation>Mitten im Lesen hat eine andere Karte geantwortet. Die von der ersten Karte gelesenen %1 werden angezeigt und als unvollständig markiert.</translation>
    </message>
    <message>
        <source>The tag refuses to give the pages from %1 on: its own configuration (%2) protects reads and writes from page %1 on (AUTH0, PROT) with a password, which this reader cannot give. The %3 before it are shown, marked incomplete.</source>
        <translation>Der Tag verweigert die Seiten ab %1: Seine eigene Konfiguration (%2) schützt Lesen und Schreiben ab Seite %1 (AUTH0, PROT) mit einem Passwort, das dieses Lesegerät nicht senden kann. Die %3 davor werden angezeigt und als unvollständig markiert.</translation>
    </message>
    <message>
        <source>The tag refuses to give the pages from %1 on, though its capability container names a data area past them: it is read-protected by a password from page %1 on (AUTH0), which this reader cannot give. The %2 before it are shown; the tag&apos;s kind and size are not known.</source>
        <translation>Der Tag verweigert die Seiten ab %1, obwohl sein Capability Container einen Datenbereich dahinter nennt: Er ist ab Seite %1 durch ein Passwort lesegeschützt (AUTH0), das dieses Lesegerät nicht senden kann. Die %2 davor werden angezeigt; Art und Größe des Tags sind unbekannt.</translation>
    </message>
    <message>
        <source>serial number, never written</source>
        <translation>Seriennummer, wird nie geschrieben</translation>
    </message>
    <message>
        <source>locked on the card</source>
        <translation>auf der Karte gesperrt</translation>
    </message>
    <message>
        <source>not readable, so not in a dump</source>
        <translation>nicht lesbar, daher nicht im Abbild</translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <source>not a user data page</source>
        <translation>keine Seite für Benutzerdaten</translation>
    </message>
    <message>
        <source>Written and read back equal: %1%2</source>
        <translation>Geschrieben und gleich zurückgelesen: %1%2</translation>
    </message>
    <message>
        <source>Written, not read back (the AUTH0 written protects it against reads): %1</source>
        <translation>Geschrieben, nicht zurückgelesen (das geschriebene AUTH0 schützt sie vor dem Lesen): %1</translation>
    </message>
    <message>
        <source>Skipped, %1: %2</source>
        <translation>Übersprungen, %1: %2</translation>
    </message>
    <message>
        <source>Failed: page %1 read back different</source>
        <translation>Fehlgeschlagen: Seite %1 anders zurückgelesen</translation>
    </message>
    <message>
        <source>Failed: page %1, %2</source>
        <translation>Fehlgeschlagen: Seite %1, %2</translation>
    </message>
    <message>
        <source>Not written after the write stopped, %1: %2</source>
        <translation>Nach dem Abbruch des Schreibens nicht geschrieben, %1: %2</translation>
    </message>
    <message>
        <source>no pages</source>
        <translation>keine Seiten</translation>
    </message>
    <message>
        <source>page </source>
        <translation>Seite </translation>
    </message>
    <message>
        <source>pages </source>
        <translation>Seiten </translation>
    </message>
    <message>
        <source> locked</source>
        <translation> gesperrt</translation>
    </message>
    <message>
        <source>OTP</source>
        <translation>OTP</translation>
    </message>
    <message>
        <source>Static lock</source>
        <translation>Statische Sperre</translation>
    </message>
    <message>
        <source>; block-locked: </source>
        <translation>; Blocksperre: </translation>
    </message>
    <message>
        <source>Page 3 holds a capability container: </source>
        <translation>Seite 3 enthält einen Capability Container: </translation>
    </message>
    <message>
        <source>OTP bits: %1 (%2 of 32 set)</source>
        <translation>OTP-Bits: %1 (%2 von 32 gesetzt)</translation>
    </message>
    <message>
        <source>Dynamic lock: page %1 not read</source>
        <translation>Dynamische Sperre: Seite %1 nicht gelesen</translation>
    </message>
    <message>
        <source>Dynamic lock</source>
        <translation>Dynamische Sperre</translation>
    </message>
    <message>
        <source>Configuration lock: page %1 not read</source>
        <translation>Konfigurationssperre: Seite %1 nicht gelesen</translation>
    </message>
    <message>
        <source>%1 (ACCESS %2): pages %3-%4 %5</source>
        <translation>%1 (ACCESS %2): Seiten %3-%4 %5</translation>
    </message>
    <message>
        <source>CFGLCK set</source>
        <translation>CFGLCK gesetzt</translation>
    </message>
    <message>
        <source>CFGLCK clear</source>
        <translation>CFGLCK gelöscht</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>gesperrt</translation>
    </message>
    <message>
        <source>not locked</source>
        <translation>nicht gesperrt</translation>
    </message>
    <message>
        <source> set</source>
        <translation> gesetzt</translation>
    </message>
    <message>
        <source> clear</source>
        <translation> gelöscht</translation>
    </message>
    <message>
        <source>NFC counter on</source>
        <translation>NFC-Zähler an</translation>
    </message>
    <message>
        <source>NFC counter off</source>
        <translation>NFC-Zähler aus</translation>
    </message>
    <message>
        <source>NFC counter password-protected</source>
        <translation>NFC-Zähler passwortgeschützt</translation>
    </message>
    <message>
        <source>AUTHLIM 0 (no limit)</source>
        <translation>AUTHLIM 0 (keine Grenze)</translation>
    </message>
    <message>
        <source>AUTHLIM %1</source>
        <translation>AUTHLIM %1</translation>
    </message>
    <message>
        <source>ACCESS %1: %2</source>
        <translation>ACCESS %1: %2</translation>
    </message>
    <message>
        <source>3DES authentication</source>
        <translation>3DES-Authentifizierung</translation>
    </message>
    <message>
        <source>Password protection</source>
        <translation>Passwortschutz</translation>
    </message>
    <message>
        <source>: configuration pages not read</source>
        <translation>: Konfigurationsseiten nicht gelesen</translation>
    </message>
    <message>
        <source>%1 from page 0x%2, %3</source>
        <translation>%1 ab Seite 0x%2, %3</translation>
    </message>
    <message>
        <source>reads and writes</source>
        <translation>Lesen und Schreiben</translation>
    </message>
    <message>
        <source>writes only</source>
        <translation>nur Schreiben</translation>
    </message>
    <message>
        <source>%1: not protected (AUTH0 %2)</source>
        <translation>%1: nicht geschützt (AUTH0 %2)</translation>
    </message>
    <message>
        <source>No card in the field: %1.</source>
        <translation>Keine Karte im Feld: %1.</translation>
    </message>
    <message>
        <source>The card (UID %1, SAK %2) is not a tag of the Ultralight family: its memory is not read in pages.</source>
        <translation>Die Karte (UID %1, SAK %2) ist kein Tag der Ultralight-Familie: Ihr Speicher wird nicht seitenweise gelesen.</translation>
    </message>
    <message>
        <source>one-way, not chosen</source>
        <translation>nur einmal beschreibbar, nicht gewählt</translation>
    </message>
    <message>
        <source>Page %1 may have been written (no answer): %2</source>
        <translation>Seite %1 wurde vielleicht geschrieben (keine Antwort): %2</translation>
    </message>
    <message>
        <source>as asked</source>
        <translation>wie verlangt</translation>
    </message>
    <message>
        <source>%1 %2 one-way or locking bits (lock bits, OTP bits, the capability container, CFGLCK or PROT, a lower AUTH0): once set they can never be cleared, a page locked can never be written again, and pages from AUTH0 on take writes only with a password this reader cannot send. %3 written last.</source>
        <translation>%1 %2 nur einmal setzbare oder sperrende Bits (Sperrbits, OTP-Bits, den Capability Container, CFGLCK oder PROT, ein niedrigeres AUTH0): Einmal gesetzt, lassen sie sich nie mehr löschen, eine gesperrte Seite kann nie wieder geschrieben werden, und Seiten ab AUTH0 lassen sich nur mit einem Passwort schreiben, das dieses Lesegerät nicht senden kann. %3 zuletzt geschrieben.</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>enthält</translation>
    </message>
    <message>
        <source>hold</source>
        <translation>enthalten</translation>
    </message>
    <message>
        <source>It is</source>
        <translation>Sie wird</translation>
    </message>
    <message>
        <source>They are</source>
        <translation>Sie werden</translation>
    </message>
    <message>
        <source>AUTH0 (0x%1) protects %2 against writes without the card&apos;s password, which this reader cannot send. Nothing was written.</source>
        <translation>AUTH0 (0x%1) schützt %2 vor dem Schreiben ohne das Passwort der Karte, das dieses Lesegerät nicht senden kann. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The dump holds %1 pages, the card %2: a dump is written only to a card of its own size. Nothing was written.</source>
        <translation>Das Abbild enthält %1 Seiten, die Karte %2: Ein Abbild wird nur auf eine Karte derselben Größe geschrieben. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The card is a %1 of no known kind: where its lock and configuration pages lie is unknown. Nothing was written.</source>
        <translation>Die Karte ist ein %1 unbekannter Art: Wo ihre Sperr- und Konfigurationsseiten liegen, ist unbekannt. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Write %1 of %2 to the card %3?%4</source>
        <translation>%1 von %2 auf die Karte %3 schreiben?%4</translation>
    </message>
    <message>
        <source>Nothing was written: %1 differs from the card only in one-way %2, not chosen to be written.</source>
        <translation>Es wurde nichts geschrieben: %1 unterscheidet sich von der Karte nur in nur einmal beschreibbaren %2, die nicht zum Schreiben gewählt sind.</translation>
    </message>
    <message>
        <source>Nothing to write: %1 holds what the card holds.</source>
        <translation>Nichts zu schreiben: %1 enthält, was die Karte enthält.</translation>
    </message>
    <message>
        <source>Pages 0 and 1 hold the serial number: they are never written.</source>
        <translation>Die Seiten 0 und 1 enthalten die Seriennummer: Sie werden nie geschrieben.</translation>
    </message>
    <message>
        <source>The card has %1 pages: there is no page %2. Nothing was written.</source>
        <translation>Die Karte hat %1 Seiten: Es gibt keine Seite %2. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The card is a %1 of no known kind: what page %2 holds is unknown. Nothing was written.</source>
        <translation>Die Karte ist ein %1 unbekannter Art: Was Seite %2 enthält, ist unbekannt. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Page %1 cannot be written. Nothing was written.</source>
        <translation>Seite %1 kann nicht geschrieben werden. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Page %1 holds these bytes already: nothing to write.</source>
        <translation>Seite %1 enthält diese Bytes bereits: nichts zu schreiben.</translation>
    </message>
    <message>
        <source>Page %1 (%2) is not written: %3.</source>
        <translation>Seite %1 (%2) wird nicht geschrieben: %3.</translation>
    </message>
    <message>
        <source>Write %1 to page %2 (%3) of the card %4?%5</source>
        <translation>%1 auf Seite %2 (%3) der Karte %4 schreiben?%5</translation>
    </message>
    <message>
        <source>Another Type 2 tag answered too; the first to answer, UID %1, was read.</source>
        <translation>Ein weiteres Typ-2-Tag hat auch geantwortet; gelesen wurde das erste, UID %1.</translation>
    </message>
    <message>
        <source>AUTH0 (0x%1) makes pages from %2 on need a password or key, and this reader cannot write the password or key: the tag ends up protected with whatever password or key it holds now.</source>
        <translation>Mit AUTH0 (0x%1) brauchen die Seiten ab %2 ein Passwort oder einen Schlüssel, und dieses Lesegerät kann weder Passwort noch Schlüssel schreiben: Der Tag ist danach mit dem Passwort oder Schlüssel geschützt, den er gerade hat.</translation>
    </message>
    <message>
        <source>An %1 and a %2 read-protected from page %3 on (AUTH0) answer this reader alike, and none of the pages it can read tells them apart: as an %1 the tag was read whole; as a %2 its pages from %3 on were refused.</source>
        <translation>Ein %1 und ein %2, der ab Seite %3 lesegeschützt ist (AUTH0), antworten diesem Leser gleich, und keine der Seiten, die er lesen kann, unterscheidet sie: als %1 wurde der Tag ganz gelesen; als %2 wurden seine Seiten ab %3 verweigert.</translation>
    </message>
    <message>
        <source>The tag refuses to give the pages from %1 on, and its page 3 (%2) lacks bits of the capability container an %3 is delivered with (one-time bits, never cleared): it is a %4 read-protected from page %1 on (AUTH0) by its key, which this reader cannot use. The %5 before it are shown, marked incomplete.</source>
        <translation>Der Tag verweigert die Seiten ab %1, und seiner Seite 3 (%2) fehlen Bits des Capability Containers, mit dem ein %3 ausgeliefert wird (Einmal-Bits, nie gelöscht): Es ist ein %4, der ab Seite %1 lesegeschützt ist (AUTH0), durch seinen Schlüssel, den dieser Leser nicht verwenden kann. Die %5 davor werden gezeigt, als unvollständig markiert.</translation>
    </message>
</context>
<context>
    <name>Dialog_BatchWrite</name>
    <message>
        <source>Batch Write</source>
        <translation>Serienbeschreibung</translation>
    </message>
    <message>
        <source>URI template</source>
        <translation>URI-Vorlage</translation>
    </message>
    <message>
        <source>Text template</source>
        <translation>Text-Vorlage</translation>
    </message>
    <message>
        <source>NDEF message file</source>
        <translation>NDEF-Nachrichtendatei</translation>
    </message>
    <message>
        <source>Dump file</source>
        <translation>Abbilddatei</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>until stopped</source>
        <translation>bis zum Anhalten</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Lock each tag after it verified</source>
        <translation>Jeden Tag nach der Prüfung sperren</translation>
    </message>
    <message>
        <source>Give blank tags a capability container (page 3 is one-way)</source>
        <translation>Leeren Tags einen Capability Container geben (Seite 3 ist nur einmal beschreibbar)</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Tags done</source>
        <translation>Bearbeitete Tags</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>UID</source>
        <translation>UID</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Start number</source>
        <translation>Startnummer</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>CSV-Datei</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <source>Dump File</source>
        <translation>Abbilddatei</translation>
    </message>
    <message>
        <source>NDEF Message File</source>
        <translation>NDEF-Nachrichtendatei</translation>
    </message>
    <message>
        <source>Dump files (%1)</source>
        <translation>Abbilddateien (%1)</translation>
    </message>
    <message>
        <source>NDEF messages (*.ndef)</source>
        <translation>NDEF-Nachrichten (*.ndef)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>CSV File</source>
        <translation>CSV-Datei</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Log File</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <source>Open the reader&apos;s interface first: a batch is written on the reader.</source>
        <translation>Öffnen Sie zuerst die Schnittstelle des Lesers: Eine Serie wird auf dem Leser geschrieben.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>Type the template first: the URI each tag gets, with {n}, {uid} or the CSV file&apos;s columns in it.</source>
        <translation>Geben Sie zuerst die Vorlage ein: die URI, die jeder Tag bekommt, mit {n}, {uid} oder den Spalten der CSV-Datei darin.</translation>
    </message>
    <message>
        <source>Type the template first: the text each tag gets, with {n}, {uid} or the CSV file&apos;s columns in it.</source>
        <translation>Geben Sie zuerst die Vorlage ein: den Text, den jeder Tag bekommt, mit {n}, {uid} oder den Spalten der CSV-Datei darin.</translation>
    </message>
    <message>
        <source>Choose the dump file first.</source>
        <translation>Wählen Sie zuerst die Abbilddatei.</translation>
    </message>
    <message>
        <source>Choose the NDEF message file first.</source>
        <translation>Wählen Sie zuerst die NDEF-Nachrichtendatei.</translation>
    </message>
    <message>
        <source>The dump was not loaded: %1</source>
        <translation>Das Abbild wurde nicht geladen: %1</translation>
    </message>
    <message>
        <source>The NDEF message file was not read: %1</source>
        <translation>Die NDEF-Nachrichtendatei wurde nicht gelesen: %1</translation>
    </message>
    <message>
        <source>The CSV file was not read: %1</source>
        <translation>Die CSV-Datei wurde nicht gelesen: %1</translation>
    </message>
    <message>
        <source>The log file cannot be opened, so the run did not start: %1</source>
        <translation>Die Protokolldatei lässt sich nicht öffnen, daher wurde die Serie nicht gestartet: %1</translation>
    </message>
    <message>
        <source>Stopped: the reader&apos;s interface is closed.</source>
        <translation>Angehalten: Die Schnittstelle des Lesers ist geschlossen.</translation>
    </message>
    <message>
        <source>Done: %1 tags written.</source>
        <translation>Fertig: %1 Tags geschrieben.</translation>
    </message>
    <message>
        <source>Stopped: the log file could not be written.</source>
        <translation>Angehalten: Die Protokolldatei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The log file could not be written, so the run was stopped: %1</source>
        <translation>Die Protokolldatei konnte nicht geschrieben werden, daher wurde die Serie angehalten: %1</translation>
    </message>
    <message>
        <source>Take the tag away, then place the next one.</source>
        <translation>Nehmen Sie den Tag weg und legen Sie dann den nächsten auf.</translation>
    </message>
    <message>
        <source>Place a tag on the reader.</source>
        <translation>Legen Sie einen Tag auf den Leser.</translation>
    </message>
</context>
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
    <name>Form_Access_Control</name>
    <message>
        <source>Orvanta - Access Control Configuration</source>
        <translation>Orvanta - Konfiguration der Zutrittskontrolle</translation>
    </message>
    <message>
        <source>Card %1</source>
        <translation>Karte %1</translation>
    </message>
    <message>
        <source>All Cards</source>
        <translation>Alle Karten</translation>
    </message>
    <message>
        <source>Default Text active</source>
        <translation>Standardtext aktiv</translation>
    </message>
    <message>
        <source>User Text active</source>
        <translation>Benutzertext aktiv</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Back Up to File...</source>
        <translation>In Datei sichern...</translation>
    </message>
    <message>
        <source>Restore from File...</source>
        <translation>Aus Datei wiederherstellen...</translation>
    </message>
    <message>
        <source>Export Card List...</source>
        <translation>Kartenliste exportieren...</translation>
    </message>
    <message>
        <source>Import Card List...</source>
        <translation>Kartenliste importieren...</translation>
    </message>
    <message>
        <source>Saving the backup failed: </source>
        <translation>Das Speichern der Sicherung ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Exporting the card list failed: </source>
        <translation>Der Export der Kartenliste ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Opening the card list failed: </source>
        <translation>Das Öffnen der Kartenliste ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source> Step 1 - Add your Card(s) to RFID-Reader UID List</source>
        <translation> Schritt 1 - Karte(n) zur UID-Liste des Lesegeräts hinzufügen</translation>
    </message>
    <message>
        <source> Step 2 - Define LC-Display Content</source>
        <translation> Schritt 2 - Inhalt des LC-Displays festlegen</translation>
    </message>
    <message>
        <source> Step 3 -  Activate  the Access Control Mode permanently </source>
        <translation> Schritt 3 -  Zutrittskontrollmodus dauerhaft  aktivieren </translation>
    </message>
    <message>
        <source>RFID-Reader: Card UID List</source>
        <translation>RFID-Lesegerät: UID-Liste der Karten</translation>
    </message>
    <message>
        <source>Add Card</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>Reads and adds the card UID to the  RFID-Reader UID List</source>
        <translation>Liest die UID der Karte und fügt sie zur UID-Liste des RFID-Lesegeräts hinzu</translation>
    </message>
    <message>
        <source>Remove Card from UID List</source>
        <translation>Karte aus der UID-Liste entfernen</translation>
    </message>
    <message>
        <source>Remove Card</source>
        <translation>Karte entfernen</translation>
    </message>
    <message>
        <source>Remove card from the RFID-Reader UID List</source>
        <translation>Karte aus der UID-Liste des RFID-Lesegeräts entfernen</translation>
    </message>
    <message>
        <source>RFID-Reader Configuration Data</source>
        <translation>Konfigurationsdaten des RFID-Lesegeräts</translation>
    </message>
    <message>
        <source>RFID-Reader Configuration EEPROM Access</source>
        <translation>Zugriff auf das Konfigurations-EEPROM des RFID-Lesegeräts</translation>
    </message>
    <message>
        <source>READ </source>
        <translation>LESEN </translation>
    </message>
    <message>
        <source>Read configuration Data from the RFID-Reader EEPROM</source>
        <translation>Konfigurationsdaten aus dem EEPROM des RFID-Lesegeräts lesen</translation>
    </message>
    <message>
        <source>LCD Line %1</source>
        <translation>LCD-Zeile %1</translation>
    </message>
    <message>
        <source>User defined LCD Text</source>
        <translation>Benutzerdefinierter LCD-Text</translation>
    </message>
    <message>
        <source>, LCD Line %1</source>
        <translation>, LCD-Zeile %1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clear PC Display - no interaction with the RFID-Reader</source>
        <translation>Anzeige am PC leeren - ohne Zugriff auf das RFID-Lesegerät</translation>
    </message>
    <message>
        <source>Default Text</source>
        <translation>Standardtext</translation>
    </message>
    <message>
        <source>Activate Reader default Text</source>
        <translation>Standardtext des Lesegeräts aktivieren</translation>
    </message>
    <message>
        <source>Write to EE</source>
        <translation>In EE schreiben</translation>
    </message>
    <message>
        <source>Write user defined LCD text to RFID-Reader EEPROM</source>
        <translation>Benutzerdefinierten LCD-Text in das EEPROM des RFID-Lesegeräts schreiben</translation>
    </message>
    <message>
        <source>RFID-Reader: Access Control Mode</source>
        <translation>RFID-Lesegerät: Zutrittskontrollmodus</translation>
    </message>
    <message>
        <source>Status Mode</source>
        <translation>Status Modus</translation>
    </message>
    <message>
        <source>More Info</source>
        <translation>Weitere Infos</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Deactivate the Access Control Mode permanently </source>
        <translation>Zutrittskontrollmodus dauerhaft deaktivieren </translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Activate the Access Control Mode permanently </source>
        <translation>Zutrittskontrollmodus dauerhaft aktivieren </translation>
    </message>
    <message>
        <source>User defined LC-Display content: Card Polling</source>
        <translation>Benutzerdefinierter Inhalt des LC-Displays: Kartenabfrage</translation>
    </message>
    <message>
        <source>User defined LC-Display content: Unauthorized Card detected</source>
        <translation>Benutzerdefinierter Inhalt des LC-Displays: Nicht berechtigte Karte erkannt</translation>
    </message>
    <message>
        <source>User defined LC-Display content: Authorized Card detected</source>
        <translation>Benutzerdefinierter Inhalt des LC-Displays: Berechtigte Karte erkannt</translation>
    </message>
    <message>
        <source>The RFID-Reader supports a stand alone Access Control Demo.</source>
        <translation>Das RFID-Lesegerät enthält eine eigenständige Zutrittskontroll-Demo.</translation>
    </message>
    <message>
        <source>The RFID-Reader is able to store a list of 10 UID Card numbers</source>
        <translation>Das RFID-Lesegerät kann eine Liste von 10 Karten-UIDs</translation>
    </message>
    <message>
        <source>within the Reader EEPROM. The Reader software simply compares</source>
        <translation>in seinem EEPROM speichern. Die Software des Lesegeräts vergleicht</translation>
    </message>
    <message>
        <source>the card UID of a current active card with the UID list.</source>
        <translation>die UID der gerade aktiven Karte mit dieser UID-Liste.</translation>
    </message>
    <message>
        <source>A card with a valid UID activates the open collector output.</source>
        <translation>Eine Karte mit gültiger UID schaltet den Open-Collector-Ausgang.</translation>
    </message>
    <message>
        <source>The configuration dialog supports user defined LC-display messages.</source>
        <translation>Im Konfigurationsdialog lassen sich eigene Meldungen für das LC-Display festlegen.</translation>
    </message>
    <message>
        <source>For RFID-Reader stand-alone operation it is possible to activate the </source>
        <translation>Für den eigenständigen Betrieb des RFID-Lesegeräts lässt sich der </translation>
    </message>
    <message>
        <source>Access Control Mode permanently.</source>
        <translation>Zutrittskontrollmodus dauerhaft aktivieren.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The card list could not be read completely. Press READ before changing it.</source>
        <translation>Die Kartenliste konnte nicht vollständig gelesen werden. Vor einer Änderung LESEN drücken.</translation>
    </message>
    <message>
        <source>Max number of Cards!</source>
        <translation>Maximale Anzahl an Karten erreicht!</translation>
    </message>
    <message>
        <source>Please present a card!</source>
        <translation>Bitte eine Karte auflegen!</translation>
    </message>
    <message>
        <source>Writing the UID list to the reader failed.</source>
        <translation>Das Schreiben der UID-Liste in das Lesegerät ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Opening the backup failed: </source>
        <translation>Das Öffnen der Sicherung ist fehlgeschlagen: </translation>
    </message>
</context>
<context>
    <name>Form_CardMemory</name>
    <message>
        <source>NDEF</source>
        <translation>NDEF</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Orvanta - Card Memory</source>
        <translation>Orvanta - Kartenspeicher</translation>
    </message>
    <message>
        <source>Read Card</source>
        <translation>Karte lesen</translation>
    </message>
    <message>
        <source>Load Dump...</source>
        <translation>Abbild laden...</translation>
    </message>
    <message>
        <source>Save Dump...</source>
        <translation>Abbild speichern...</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Write to Card</source>
        <translation>Auf Karte schreiben</translation>
    </message>
    <message>
        <source>%v of %m pages</source>
        <translation>%v von %m Seiten</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>UID</source>
        <translation>UID</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Check bytes</source>
        <translation>Prüfbytes</translation>
    </message>
    <message>
        <source>Locks</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Dump file</source>
        <translation>Abbilddatei</translation>
    </message>
    <message>
        <source>NDEF content</source>
        <translation>NDEF-Inhalt</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Card memory</source>
        <translation>Kartenspeicher</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rolle</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperre</translation>
    </message>
    <message>
        <source>Dump</source>
        <translation>Abbild</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Lock bytes (page 2, dynamic lock)</source>
        <translation>Sperrbytes (Seite 2, dynamische Sperre)</translation>
    </message>
    <message>
        <source>OTP / capability container (page 3)</source>
        <translation>OTP / Capability Container (Seite 3)</translation>
    </message>
    <message>
        <source>Configuration pages</source>
        <translation>Konfigurationsseiten</translation>
    </message>
    <message>
        <source>URI</source>
        <translation>URI</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>NDEF record type</source>
        <translation>NDEF-Datensatztyp</translation>
    </message>
    <message>
        <source>NDEF record content</source>
        <translation>NDEF-Datensatzinhalt</translation>
    </message>
    <message>
        <source>NDEF text language</source>
        <translation>NDEF-Textsprache</translation>
    </message>
    <message>
        <source>Write NDEF</source>
        <translation>NDEF schreiben</translation>
    </message>
    <message>
        <source>Page </source>
        <translation>Seite </translation>
    </message>
    <message>
        <source>Page to write</source>
        <translation>Zu schreibende Seite</translation>
    </message>
    <message>
        <source>Page bytes to write</source>
        <translation>Zu schreibende Bytes der Seite</translation>
    </message>
    <message>
        <source>Write Page</source>
        <translation>Seite schreiben</translation>
    </message>
    <message>
        <source>Write to Card also writes:</source>
        <translation>Auf Karte schreiben schreibt auch:</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Read a card or load a dump first: there is nothing to save.</source>
        <translation>Zuerst eine Karte lesen oder ein Abbild laden: Es gibt nichts zu speichern.</translation>
    </message>
    <message>
        <source>Only %1 pages were read, and the card&apos;s size was not found</source>
        <translation>Nur %1 Seiten wurden gelesen, und die Größe der Karte wurde nicht ermittelt</translation>
    </message>
    <message>
        <source>Only %1 of the card&apos;s %2 pages were read</source>
        <translation>Nur %1 der %2 Seiten der Karte wurden gelesen</translation>
    </message>
    <message>
        <source>: read the card again before saving a dump.</source>
        <translation>: Die Karte vor dem Speichern eines Abbilds erneut lesen.</translation>
    </message>
    <message>
        <source>Save Dump</source>
        <translation>Abbild speichern</translation>
    </message>
    <message>
        <source>The dump was not saved: %1</source>
        <translation>Das Abbild wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Save Dump %1<byte value="xd"/>
  &lt;- %2 pages, %3<byte value="xd"/>
</source>
        <translation>Abbild speichern %1<byte value="xd"/>
  &lt;- %2 Seiten, %3<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Dump files (%1)</source>
        <translation>Abbilddateien (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Load Dump</source>
        <translation>Abbild laden</translation>
    </message>
    <message>
        <source>The dump was not loaded: %1</source>
        <translation>Das Abbild wurde nicht geladen: %1</translation>
    </message>
    <message>
        <source>Load Dump %1<byte value="xd"/>
  &lt;- %2 pages, %3<byte value="xd"/>
</source>
        <translation>Abbild laden %1<byte value="xd"/>
  &lt;- %2 Seiten, %3<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Dump %1</source>
        <translation>Abbild %1</translation>
    </message>
    <message>
        <source>Read Card<byte value="xd"/>
</source>
        <translation>Karte lesen<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The card in the field (UID %1, SAK %2) is not a tag of the Ultralight family: nothing was read.</source>
        <translation>Die Karte im Feld (UID %1, SAK %2) ist kein Tag der Ultralight-Familie: Es wurde nichts gelesen.</translation>
    </message>
    <message>
        <source>Card, read at %1</source>
        <translation>Karte, gelesen um %1</translation>
    </message>
    <message>
        <source>Card, read at %1: INCOMPLETE</source>
        <translation>Karte, gelesen um %1: UNVOLLSTÄNDIG</translation>
    </message>
    <message>
        <source>Load a dump first: Compare shows where a dump and the card differ.</source>
        <translation>Zuerst ein Abbild laden: Vergleichen zeigt, wo sich Abbild und Karte unterscheiden.</translation>
    </message>
    <message>
        <source>Compare with %1<byte value="xd"/>
</source>
        <translation>Vergleichen mit %1<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>No card was read, so nothing was compared: Compare reads the card in the field again.%1</source>
        <translation>Es wurde keine Karte gelesen, daher wurde nichts verglichen: Vergleichen liest die Karte im Feld erneut.%1</translation>
    </message>
    <message>
        <source>Card %1 compared with %2%3</source>
        <translation>Karte %1 verglichen mit %2%3</translation>
    </message>
    <message>
        <source>: INCOMPLETE</source>
        <translation>: UNVOLLSTÄNDIG</translation>
    </message>
    <message>
        <source>  &lt;- card %1: equal, %2 pages<byte value="xd"/>
</source>
        <translation>  &lt;- Karte %1: gleich, %2 Seiten<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>  &lt;- card %1: %2 of %3 pages differ: %4<byte value="xd"/>
</source>
        <translation>  &lt;- Karte %1: %2 von %3 Seiten unterscheiden sich: %4<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>  &lt;- the dump holds %1 pages, the card %2<byte value="xd"/>
</source>
        <translation>  &lt;- das Abbild enthält %1 Seiten, die Karte %2<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>not readable</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>nicht gelesen</translation>
    </message>
    <message>
        <source>size not found, incomplete: %1 pages read</source>
        <translation>Größe nicht ermittelt, unvollständig: %1 Seiten gelesen</translation>
    </message>
    <message>
        <source>, incomplete: %1 of %2 pages read</source>
        <translation>, unvollständig: %1 von %2 Seiten gelesen</translation>
    </message>
    <message>
        <source>not in the dump</source>
        <translation>nicht im Abbild</translation>
    </message>
    <message>
        <source>Card: INCOMPLETE</source>
        <translation>Karte: UNVOLLSTÄNDIG</translation>
    </message>
    <message>
        <source>%1: the card could not be read completely, so nothing was written.%2</source>
        <translation>%1: Die Karte konnte nicht vollständig gelesen werden, daher wurde nichts geschrieben.%2</translation>
    </message>
    <message>
        <source>The card written was %1:
%2

The card now in the field is another one, %3: the memory shown is that card&apos;s, not what was written.</source>
        <translation>Beschrieben wurde die Karte %1:
%2

Im Feld liegt jetzt eine andere Karte, %3: Der angezeigte Speicher ist der dieser Karte, nicht das Geschriebene.</translation>
    </message>
    <message>
        <source>  &lt;- the card now in the field is %1, not the card written (%2)<byte value="xd"/>
</source>
        <translation>  &lt;- die Karte im Feld ist jetzt %1, nicht die beschriebene (%2)<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Load a dump first: Write to Card writes a loaded dump.</source>
        <translation>Zuerst ein Abbild laden: Auf Karte schreiben schreibt ein geladenes Abbild.</translation>
    </message>
    <message>
        <source>  &lt;- nothing to write<byte value="xd"/>
</source>
        <translation>  &lt;- nichts zu schreiben<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>  &lt;- cancelled<byte value="xd"/>
</source>
        <translation>  &lt;- abgebrochen<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Type the URI to write first.</source>
        <translation>Zuerst den zu schreibenden URI eingeben.</translation>
    </message>
    <message>
        <source>Type the text to write first.</source>
        <translation>Zuerst den zu schreibenden Text eingeben.</translation>
    </message>
    <message>
        <source> The capability container (%1) is wrong: it claims %2 bytes, more than the %3 bytes of user memory of this %4 (pages 4-%5).</source>
        <translation> Der Capability Container (%1) ist falsch: Er gibt %2 Bytes an, mehr als die %3 Bytes Benutzerspeicher dieses %4 (Seiten 4-%5).</translation>
    </message>
    <message>
        <source>The card is a %1 of no known kind: its data area is unknown. Nothing was written.</source>
        <translation>Die Karte ist ein %1 unbekannter Art: Ihr Datenbereich ist unbekannt. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Page 3 holds OTP bits (%1) and no capability container: NDEF cannot be written to this card. Nothing was written.</source>
        <translation>Seite 3 enthält OTP-Bits (%1) und keinen Capability Container: NDEF kann auf diese Karte nicht geschrieben werden. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The capability container says the tag is read-only (write access %1). Nothing was written.</source>
        <translation>Laut Capability Container ist der Tag schreibgeschützt (Schreibzugriff %1). Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The record does not fit: it needs %1 bytes, and there is room for %2.%3 Nothing was written.</source>
        <translation>Der Datensatz passt nicht: Er braucht %1 Bytes, Platz ist für %2.%3 Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The language code must be 1 to 63 characters. Nothing was written.</source>
        <translation>Der Sprachcode muss 1 bis 63 Zeichen lang sein. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1 %2 locked: the record cannot be written. Nothing was written.</source>
        <translation>%1 %2 gesperrt: Der Datensatz kann nicht geschrieben werden. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>is</source>
        <translation>ist</translation>
    </message>
    <message>
        <source>are</source>
        <translation>sind</translation>
    </message>
    <message>
        <source>The card is not formatted for NDEF. Nothing was written.</source>
        <translation>Die Karte ist nicht für NDEF formatiert. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>  &lt;- the card holds this record already<byte value="xd"/>
</source>
        <translation>  &lt;- die Karte enthält diesen Datensatz bereits<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The card holds this record already: nothing to write.</source>
        <translation>Die Karte enthält diesen Datensatz bereits: nichts zu schreiben.</translation>
    </message>
    <message>
        <source>The card has no capability container. NDEF needs one in page 3: %1. Page 3 is one-way (its bits can never be cleared). Write it?</source>
        <translation>Die Karte hat keinen Capability Container. NDEF braucht einen in Seite 3: %1. Seite 3 ist nur einmal beschreibbar (ihre Bits lassen sich nie mehr löschen). Schreiben?</translation>
    </message>
    <message>
        <source>Write the %1 record &quot;%2&quot; to %3 of the card %4? What the pages hold now is lost.%5</source>
        <translation>Den %1-Datensatz „%2“ auf %3 der Karte %4 schreiben? Der jetzige Inhalt dieser Seiten geht verloren.%5</translation>
    </message>
    <message>
        <source>Type the page&apos;s four bytes as eight hex digits (0-9, A-F), for example &quot;E1 10 12 00&quot;.</source>
        <translation>Die vier Bytes der Seite als acht Hex-Ziffern (0-9, A-F) eingeben, zum Beispiel „E1 10 12 00“.</translation>
    </message>
    <message>
        <source>Write Page %1</source>
        <translation>Seite %1 schreiben</translation>
    </message>
    <message>
        <source>  &lt;- page %1 not written: %2<byte value="xd"/>
</source>
        <translation>  &lt;- Seite %1 nicht geschrieben: %2<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>locked, frozen</source>
        <translation>gesperrt, eingefroren</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>gesperrt</translation>
    </message>
    <message>
        <source>frozen open</source>
        <translation>offen eingefroren</translation>
    </message>
    <message>
        <source>The card in the field (UID %1, SAK %2) is not a tag of the Ultralight family: nothing was compared.</source>
        <translation>Die Karte im Feld (UID %1, SAK %2) ist kein Tag der Ultralight-Familie: Es wurde nichts verglichen.</translation>
    </message>
    <message>
        <source>Add Record to NDEF Message</source>
        <translation>Datensatz zur NDEF-Nachricht hinzufügen</translation>
    </message>
    <message>
        <source>Make NDEF Read-Only...</source>
        <translation>NDEF schreibschützen...</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>vCard</source>
        <translation>vCard</translation>
    </message>
    <message>
        <source>MIME</source>
        <translation>MIME</translation>
    </message>
    <message>
        <source>NDEF record detail</source>
        <translation>NDEF-Datensatz: Angabe</translation>
    </message>
    <message>
        <source>Wi-Fi authentication</source>
        <translation>WLAN-Authentifizierung</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>vCard mail address</source>
        <translation>E-Mail-Adresse der vCard</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Network key</source>
        <translation>Netzwerkschlüssel</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>File with the payload</source>
        <translation>Datei mit den Nutzdaten</translation>
    </message>
    <message>
        <source>Type the network&apos;s name (SSID) first.</source>
        <translation>Geben Sie zuerst den Namen des Netzes (SSID) ein.</translation>
    </message>
    <message>
        <source>Type the name for the vCard first.</source>
        <translation>Geben Sie zuerst den Namen für die vCard ein.</translation>
    </message>
    <message>
        <source>Type the media type (type/subtype) first.</source>
        <translation>Geben Sie zuerst den Medientyp (Typ/Untertyp) ein.</translation>
    </message>
    <message>
        <source>The payload file &quot;%1&quot; could not be read: %2. Nothing was written.</source>
        <translation>Die Nutzdatendatei „%1“ konnte nicht gelesen werden: %2. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The next Write NDEF writes %1, then the record typed.</source>
        <translation>Das nächste „NDEF schreiben“ schreibt %1, danach den eingegebenen Datensatz.</translation>
    </message>
    <message>
        <source>Add Record to NDEF Message: %1<byte value="xd"/>
</source>
        <translation>Datensatz zur NDEF-Nachricht hinzugefügt: %1<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Make NDEF Read-Only</source>
        <translation>NDEF schreibschützen</translation>
    </message>
    <message>
        <source>the empty NDEF message</source>
        <translation>die leere NDEF-Nachricht</translation>
    </message>
    <message>
        <source>the %1 record &quot;%2&quot;</source>
        <translation>den %1-Datensatz „%2“</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>the NDEF message of %1 bytes, %2 record(s)</source>
        <translation>die NDEF-Nachricht mit %1 Bytes, %2 Datensatz/Datensätze</translation>
    </message>
    <message>
        <source>Record %1 is empty: give its URI, text, network name, name or media type. Nothing was written.</source>
        <translation>Datensatz %1 ist leer: Geben Sie URI, Text, Netzname, Name oder Medientyp an. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The media type must be type/subtype in printable characters, at most 255 (for example &quot;text/plain&quot;). Nothing was written.</source>
        <translation>Der Medientyp muss Typ/Untertyp aus druckbaren Zeichen sein, höchstens 255 (zum Beispiel „text/plain“). Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>A WPA network key is 8 to 63 characters or 64 hex digits, and an open network has none. Nothing was written.</source>
        <translation>Ein WPA-Netzwerkschlüssel hat 8 bis 63 Zeichen oder 64 Hex-Ziffern, ein offenes Netz hat keinen. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>A network name (SSID) is at most 32 bytes. Nothing was written.</source>
        <translation>Ein Netzname (SSID) hat höchstens 32 Bytes. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The message is longer than one NDEF Message TLV holds (65534 bytes). Nothing was written.</source>
        <translation>Die Nachricht ist länger, als ein NDEF-Message-TLV fasst (65534 Bytes). Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The file is no well-formed NDEF message. Nothing was written.</source>
        <translation>Die Datei ist keine wohlgeformte NDEF-Nachricht. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The message cannot be composed. Nothing was written.</source>
        <translation>Die Nachricht kann nicht zusammengesetzt werden. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The card has no capability container: NDEF needs one in page 3 (%1), and page 3 is one-way (its bits can never be cleared). It is written only when asked for (--otp). Nothing was written.</source>
        <translation>Die Karte hat keinen Capability Container: NDEF braucht einen in Seite 3 (%1), und Seite 3 ist einmalig beschreibbar (ihre Bits lassen sich nie löschen). Er wird nur auf Wunsch geschrieben (--otp). Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Write %1 to %2 of the card %3? What the pages hold now is lost.%4</source>
        <translation>%1 auf %2 der Karte %3 schreiben? Was die Seiten jetzt enthalten, geht verloren.%4</translation>
    </message>
    <message>
        <source>The tag holds the new message.</source>
        <translation>Der Tag enthält die neue Nachricht.</translation>
    </message>
    <message>
        <source>The tag holds the empty NDEF message: the write stopped after the message&apos;s length was cleared and before it was set. Write again.</source>
        <translation>Der Tag enthält die leere NDEF-Nachricht: Das Schreiben endete, nachdem die Länge der Nachricht gelöscht und bevor sie gesetzt wurde. Schreiben Sie erneut.</translation>
    </message>
    <message>
        <source>The tag holds what it held before: the write stopped before the new message was made visible.</source>
        <translation>Der Tag enthält, was er vorher enthielt: Das Schreiben endete, bevor die neue Nachricht sichtbar wurde.</translation>
    </message>
    <message>
        <source>The tag holds what it held before or the empty NDEF message: the write that clears the message&apos;s length got no answer. Read the tag to see which.</source>
        <translation>Der Tag enthält, was er vorher enthielt, oder die leere NDEF-Nachricht: Das Schreiben, das die Länge der Nachricht löscht, bekam keine Antwort. Lesen Sie den Tag, um zu sehen, was davon.</translation>
    </message>
    <message>
        <source>The tag holds the empty NDEF message or the new message: the write that sets the message&apos;s length got no answer. Read the tag to see which.</source>
        <translation>Der Tag enthält die leere NDEF-Nachricht oder die neue Nachricht: Das Schreiben, das die Länge der Nachricht setzt, bekam keine Antwort. Lesen Sie den Tag, um zu sehen, was davon.</translation>
    </message>
    <message>
        <source>The tag holds what it held before or the new message: the last write got no answer. Read the tag to see which.</source>
        <translation>Der Tag enthält, was er vorher enthielt, oder die neue Nachricht: Das letzte Schreiben bekam keine Antwort. Lesen Sie den Tag, um zu sehen, was davon.</translation>
    </message>
    <message>
        <source>A page read back different from what was written: read the tag to see what it holds.</source>
        <translation>Eine Seite las sich anders zurück, als sie geschrieben wurde: Lesen Sie den Tag, um zu sehen, was er enthält.</translation>
    </message>
    <message>
        <source>The card is of no known kind: where its lock bits lie is unknown. Nothing was written.</source>
        <translation>Die Karte ist von unbekannter Art: Wo ihre Sperrbits liegen, ist unbekannt. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The card&apos;s NDEF content does not read as one well-formed message: it is not made read-only. Nothing was written.</source>
        <translation>Der NDEF-Inhalt der Karte liest sich nicht als eine wohlgeformte Nachricht: Er wird nicht schreibgeschützt. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The card&apos;s NDEF area is read-only already: nothing to write.</source>
        <translation>Der NDEF-Bereich der Karte ist schon schreibgeschützt: Nichts zu schreiben.</translation>
    </message>
    <message>
        <source>The card cannot be made read-only. Nothing was written.</source>
        <translation>Die Karte kann nicht schreibgeschützt werden. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Make the NDEF area of the %1 %2 read-only? This cannot be undone on this tag: %3 can never be written again. %4 (write access 0F in the capability container, and the lock bits) %5 written.</source>
        <translation>Den NDEF-Bereich des %1 %2 schreibschützen? Das lässt sich auf diesem Tag nie rückgängig machen: %3 können nie wieder geschrieben werden. %4 (Schreibzugriff 0F im Capability Container und die Sperrbits) %5 geschrieben.</translation>
    </message>
    <message>
        <source>Batch Write...</source>
        <translation>Serienbeschreibung...</translation>
    </message>
    <message>
        <source>Compare with File...</source>
        <translation>Mit Datei vergleichen...</translation>
    </message>
    <message>
        <source>Read a card or load a dump first: Compare with File shows where it and a dump file differ.</source>
        <translation>Zuerst eine Karte lesen oder ein Abbild laden: Mit Datei vergleichen zeigt, wo es sich von einer Abbilddatei unterscheidet.</translation>
    </message>
    <message>
        <source>Compare with File</source>
        <translation>Mit Datei vergleichen</translation>
    </message>
    <message>
        <source>Compare with File %1<byte value="xd"/>
</source>
        <translation>Mit Datei vergleichen %1<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>  &lt;- equal, %1 pages<byte value="xd"/>
</source>
        <translation>  &lt;- gleich, %1 Seiten<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>  &lt;- %1 of %2 pages differ: %3<byte value="xd"/>
</source>
        <translation>  &lt;- %1 von %2 Seiten unterschiedlich: %3<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>  &lt;- the file holds %1 pages, the map %2<byte value="xd"/>
</source>
        <translation>  &lt;- die Datei hat %1 Seiten, die Anzeige %2<byte value="xd"/>
</translation>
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
    <message>
        <source>Write &quot;%1&quot;  &lt;- Error: not a page from 2 to 15<byte value="xd"/>
</source>
        <translation>&quot;%1&quot; schreiben  &lt;- Fehler: keine Seite von 2 bis 15<byte value="xd"/>
</translation>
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
        <source>The history holds at most %1 cards: the oldest %2 make room for new ones at a time.</source>
        <translation>Der Verlauf fasst höchstens %1 Karten: Die ältesten %2 machen jeweils Platz für neue.</translation>
    </message>
    <message>
        <source>Exporting the history failed: </source>
        <translation>Der Export des Verlaufs ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Clear the card history? Cards in it: %1. They cannot be brought back.</source>
        <translation>Den Kartenverlauf leeren? Karten darin: %1. Sie lassen sich nicht zurückholen.</translation>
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
    <message>
        <source>The port opened, but no reader answers</source>
        <translation>Der Port ist geöffnet, aber kein Lesegerät antwortet</translation>
    </message>
    <message>
        <source>The port chosen could not be remembered</source>
        <translation>Der gewählte Anschluss konnte nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>NdefLabel</name>
    <message>
        <source>Absolute URI record</source>
        <translation>Absolute-URI-Datensatz</translation>
    </message>
    <message>
        <source>Android application record</source>
        <translation>Android-App-Datensatz</translation>
    </message>
    <message>
        <source>Capability container</source>
        <translation>Capability Container</translation>
    </message>
    <message>
        <source>Empty record</source>
        <translation>Leerer Datensatz</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>Lock Control TLV</source>
        <translation>Lock-Control-TLV</translation>
    </message>
    <message>
        <source>Memory Control TLV</source>
        <translation>Memory-Control-TLV</translation>
    </message>
    <message>
        <source>NDEF Message TLV</source>
        <translation>NDEF-Message-TLV</translation>
    </message>
    <message>
        <source>NULL TLV</source>
        <translation>NULL-TLV</translation>
    </message>
    <message>
        <source>Payload length</source>
        <translation>Nutzlastlänge</translation>
    </message>
    <message>
        <source>Proprietary TLV</source>
        <translation>Proprietäres TLV</translation>
    </message>
    <message>
        <source>Smart Poster record</source>
        <translation>Smart-Poster-Datensatz</translation>
    </message>
    <message>
        <source>Terminator TLV</source>
        <translation>Terminator-TLV</translation>
    </message>
    <message>
        <source>Text record</source>
        <translation>Text-Datensatz</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>URI record</source>
        <translation>URI-Datensatz</translation>
    </message>
    <message>
        <source>Unknown TLV</source>
        <translation>Unbekanntes TLV</translation>
    </message>
    <message>
        <source>Unknown record</source>
        <translation>Unbekannter Datensatz</translation>
    </message>
    <message>
        <source>Wi-Fi record</source>
        <translation>WLAN-Datensatz</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Authentifizierung</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Network key</source>
        <translation>Netzwerkschlüssel</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Paket</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
</context>
<context>
    <name>PageRole</name>
    <message>
        <source>serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>internal/lock</source>
        <translation>intern/Sperre</translation>
    </message>
    <message>
        <source>OTP</source>
        <translation>OTP</translation>
    </message>
    <message>
        <source>capability container</source>
        <translation>Capability Container</translation>
    </message>
    <message>
        <source>user data</source>
        <translation>Nutzdaten</translation>
    </message>
    <message>
        <source>dynamic lock</source>
        <translation>dynamische Sperre</translation>
    </message>
    <message>
        <source>configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>PACK</source>
        <translation>PACK</translation>
    </message>
    <message>
        <source>counter</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>authentication</source>
        <translation>Authentifizierung</translation>
    </message>
    <message>
        <source>3DES key</source>
        <translation>3DES-Schlüssel</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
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
<context>
    <name>ReaderConfigText</name>
    <message>
        <source>Reading the EEPROM failed at address %1; nothing was saved.</source>
        <translation>Das Lesen des EEPROMs ist bei Adresse %1 fehlgeschlagen; es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Reading the EEPROM failed at address %1; nothing was written.</source>
        <translation>Das Lesen des EEPROMs ist bei Adresse %1 fehlgeschlagen; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The reader already holds this backup.</source>
        <translation>Das Lesegerät enthält diese Sicherung bereits.</translation>
    </message>
    <message>
        <source>%1 of the %2 bytes differ from the reader&apos;s contents. Write them? What they hold now is lost.</source>
        <translation>%1 der %2 Bytes weichen vom Inhalt des Lesegeräts ab. Sollen sie geschrieben werden? Was sie jetzt enthalten, geht verloren.</translation>
    </message>
    <message>
        <source>The backup file changed after it was chosen; nothing was written.</source>
        <translation>Die Sicherungsdatei wurde nach der Auswahl verändert; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Writing address %1 failed; the restore stopped there and left the rest as it was.</source>
        <translation>Das Schreiben von Adresse %1 ist fehlgeschlagen; die Wiederherstellung wurde dort abgebrochen, der Rest blieb unverändert.</translation>
    </message>
    <message>
        <source>Line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>%1 of the card list: %2; nothing was imported.</source>
        <translation>%1 der Kartenliste: %2; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The card list is empty. Importing it removes %1 from the reader. Import it?</source>
        <translation>Die Kartenliste ist leer. Der Import entfernt %1 aus dem Lesegerät. Trotzdem importieren?</translation>
    </message>
    <message>
        <source>Importing this card list removes %1 from the reader. Import it?</source>
        <translation>Der Import dieser Kartenliste entfernt %1 aus dem Lesegerät. Trotzdem importieren?</translation>
    </message>
    <message>
        <source>The file holds %1 bytes, a backup %2; nothing was written.</source>
        <translation>Die Datei enthält %1 Bytes, eine Sicherung %2; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>1 card</source>
        <translation>1 Karte</translation>
    </message>
    <message>
        <source>%1 cards</source>
        <translation>%1 Karten</translation>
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
        <source>Writing the UID list to the reader failed.</source>
        <translation>Das Schreiben der UID-Liste in das Lesegerät ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Please present a card!</source>
        <translation>Bitte eine Karte auflegen!</translation>
    </message>
    <message>
        <source>All %1 slots of the card list are taken: remove a card first.</source>
        <translation>Alle %1 Plätze der Kartenliste sind belegt: Entfernen Sie zuerst eine Karte.</translation>
    </message>
    <message>
        <source>The reader&apos;s %1 EEPROM bytes were saved to %2.</source>
        <translation>Die %1 EEPROM-Bytes des Lesegeräts wurden in %2 gespeichert.</translation>
    </message>
    <message>
        <source>%1 bytes of %2 were written to the reader&apos;s EEPROM; every one was read back.</source>
        <translation>%1 Bytes aus %2 wurden in das EEPROM des Lesegeräts geschrieben; jedes wurde zurückgelesen.</translation>
    </message>
    <message>
        <source>A display line cannot begin with &quot;%1&quot;: the reader takes its code for the mark of its own text.</source>
        <translation>Eine Anzeigezeile kann nicht mit „%1“ beginnen: Das Lesegerät hält dessen Code für die Marke seines eigenen Texts.</translation>
    </message>
    <message>
        <source>The reader&apos;s display cannot show &quot;%1&quot; (character %2).</source>
        <translation>Die Anzeige des Lesegeräts kann „%1“ nicht darstellen (Zeichen %2).</translation>
    </message>
</context>
<context>
    <name>ReaderPort</name>
    <message>
        <source>The remembered port %1 was ignored: only a /dev/serial/by-id name or the simulated board is taken.</source>
        <translation>Der gespeicherte Port %1 wurde übergangen: Nur ein Name unter /dev/serial/by-id oder die simulierte Platine wird übernommen.</translation>
    </message>
    <message>
        <source>The remembered port %1 was ignored: it is not there now.</source>
        <translation>Der gespeicherte Port %1 wurde übergangen: Er ist gerade nicht vorhanden.</translation>
    </message>
    <message>
        <source>The remembered port %1 was ignored: it is not a serial port.</source>
        <translation>Der gespeicherte Port %1 wurde übergangen: Er ist keine serielle Schnittstelle.</translation>
    </message>
</context>
<context>
    <name>ReaderText</name>
    <message>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <source>no card present</source>
        <translation>keine Karte vorhanden</translation>
    </message>
    <message>
        <source>the card refused</source>
        <translation>die Karte hat abgelehnt</translation>
    </message>
    <message>
        <source>the board does not know the command</source>
        <translation>die Platine kennt den Befehl nicht</translation>
    </message>
    <message>
        <source>the length does not fit the command</source>
        <translation>die Länge passt nicht zum Befehl</translation>
    </message>
    <message>
        <source>a parameter is out of range</source>
        <translation>ein Parameter liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>no valid answer from the reader</source>
        <translation>keine gültige Antwort vom Lesegerät</translation>
    </message>
    <message>
        <source>the link to the reader failed</source>
        <translation>die Verbindung zum Lesegerät ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>UidForms</name>
    <message>
        <source>Hex with Spaces</source>
        <translation>Hex mit Leerzeichen</translation>
    </message>
    <message>
        <source>Hex without Spaces</source>
        <translation>Hex ohne Leerzeichen</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Reversed Hex</source>
        <translation>Hex umgekehrt</translation>
    </message>
    <message>
        <source>Reversed Decimal</source>
        <translation>Dezimal umgekehrt</translation>
    </message>
    <message>
        <source>10-Digit Decimal</source>
        <translation>Dezimal, 10 Stellen</translation>
    </message>
    <message>
        <source>8H10D</source>
        <translation>8H10D</translation>
    </message>
    <message>
        <source>Wiegand 26-Bit Facility and Card</source>
        <translation>Wiegand 26 Bit, Anlagen- und Kartennummer</translation>
    </message>
    <message>
        <source>Wiegand 26-Bit Frame</source>
        <translation>Wiegand 26 Bit, Rahmen</translation>
    </message>
    <message>
        <source>Wiegand 34-Bit Facility and Card</source>
        <translation>Wiegand 34 Bit, Anlagen- und Kartennummer</translation>
    </message>
    <message>
        <source>Wiegand 34-Bit Frame</source>
        <translation>Wiegand 34 Bit, Rahmen</translation>
    </message>
</context>
</TS>
