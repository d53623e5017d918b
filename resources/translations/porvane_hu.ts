<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu">
<context>
    <name>sarvik::client::ChangeTrackerLeaveBlocker</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Nem mentett változtatások</translation>
    </message>
    <message>
        <source>There are invalid unsaved changes. Would you like to discard them?</source>
        <translation>Érvénytelen, nem mentett változtatások vannak. Elveti őket?</translation>
    </message>
    <message>
        <source>There are unsaved changes. Would you like to save them before continuing?</source>
        <translation>Nem mentett változtatások vannak. Menti őket a folytatás előtt?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::RevertButton</name>
    <message>
        <source>Revert changes</source>
        <translation>Változtatások visszavonása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::Validator</name>
    <message>
        <source>Validation error</source>
        <translation>Érvényesítési hiba</translation>
    </message>
    <message>
        <source>There are some validation errors which must be corrected in order to continue.</source>
        <translation>Az adatokban hibák vannak, ezeket a folytatás előtt ki kell javítani.</translation>
    </message>
</context>
</TS>
