#!/usr/bin/env python3
"""Fills the empty French entries of translations/veltrano_fr.ts from fr_texts.py.

Run after "ninja update_translations" has added new source texts; entries already translated
(by hand in Qt Linguist, say) are left alone. Texts without a French form stay unfinished and
show in English."""
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(__file__))
from fr_texts import FR  # noqa: E402

# Windows whose texts are data, not interface: they have no translation controller and their
# texts stay as they are whatever the language.
UNTRANSLATED = {'Tadviceform', 'Tclipform', 'Toutput', 'Ttidyform'}

path = os.path.join(os.path.dirname(__file__), '..', 'translations', 'veltrano_fr.ts')
tree = ET.parse(path)
filled = 0
untranslated = set()
for context in tree.getroot().iter('context'):
    if context.find('name').text not in UNTRANSLATED:
        continue
    for message in context.iter('message'):
        untranslated.add(message)
        translation = message.find('translation')
        translation.text = None
        translation.set('type', 'unfinished')
for message in tree.getroot().iter('message'):
    source = message.find('source').text
    translation = message.find('translation')
    if translation.get('type') != 'unfinished' or source not in FR or message in untranslated:
        continue
    french = FR[source]
    forms = translation.findall('numerusform')
    if message.get('numerus') == 'yes':
        # A plural text has a (singular, plural) pair; French has exactly these two forms.
        if not isinstance(french, tuple) or len(french) != len(forms) or any(form.text for form in forms):
            continue
        for form, text in zip(forms, french):
            form.text = text
    elif translation.text and translation.text != french:
        continue
    else:
        # lupdate copies the translation of an identical text elsewhere and marks it unfinished;
        # when it is the French text here too, it is finished.
        translation.text = french
    del translation.attrib['type']
    filled += 1
with open(path, 'wb') as out:
    out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
    tree.write(out, encoding='utf-8', xml_declaration=False)
    out.write(b'\n')
print(f'{filled} texts filled', file=sys.stderr)
