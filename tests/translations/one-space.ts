<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>QObject</name>
    <message>
        <source>Technical difficulties with the network. Please try again later.</source>
        <translation>ONE SPACE</translation>
    </message>
    <message>
        <source>Those values don&apos;t look correct?</source>
        <translation>INVALID VALUES</translation>
    </message>
</context>
</TS>
