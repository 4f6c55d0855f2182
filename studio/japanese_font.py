"""Cuts the studio page's Japanese font down to the characters the page can show in Japanese.

Usage: japanese_font.py COLLECTION FAMILY MESSAGES OUT.woff2 [PAGE_FILE...]

COLLECTION is a font collection (.ttc), FAMILY the name of the face to take
from it, MESSAGES the message table both programs and the page are built
from. The face keeps every character of the table's Japanese texts, the
printable ASCII that their fields are filled with (numbers, and file names
in t3m's lines), and the Japanese characters of the PAGE_FILEs.
"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

# A text of the table, and a line of nothing but a text, which continues it.
JA_TEXT = re.compile(r'^\s+ja\s+"(.*)"\s*$')
MORE_TEXT = re.compile(r'^\s+"(.*)"\s*$')
# Kana, ideographs and the Japanese punctuation, full-width forms included.
JAPANESE = re.compile('[\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]')


def table_characters(path):
    found = set()
    in_ja = False
    with open(path, encoding='utf-8') as table:
        for line in table:
            match = JA_TEXT.match(line) or (in_ja and MORE_TEXT.match(line))
            in_ja = bool(match)
            if match:
                found.update(match.group(1))
    if not found:
        sys.exit(f'{path}: no Japanese text found; has the table changed its form?')
    return found


def page_characters(paths):
    found = set()
    for path in paths:
        with open(path, encoding='utf-8') as page_file:
            found.update(JAPANESE.findall(page_file.read()))
    return found


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__.split('\n\n')[1])
    collection, family, messages, out, *page_files = sys.argv[1:]
    text = table_characters(messages) | page_characters(page_files)
    text |= {chr(c) for c in range(0x20, 0x7f)}

    faces = TTCollection(collection, lazy=True)
    font = next((f for f in faces if f['name'].getDebugName(1) == family), None)
    if font is None:
        sys.exit(f'{collection}: no face named {family}')
    # A character the face lacks would be drawn by whatever the system has,
    # or as a box: better to stop the build.
    missing = sorted(c for c in text if ord(c) not in font.getBestCmap())
    if missing:
        sys.exit(f'{family} has no glyph for {"".join(missing)!r}')

    # The copyright and the license stay with the face. The page writes
    # across, at a size drawn well without hints, in the face's own Japanese
    # forms: the vertical metrics, the hints and the other regions' forms
    # (locl) would more than double the file.
    options = subset.Options(
        flavor='woff2', hinting=False, desubroutinize=True,
        name_IDs=[0, 1, 2, 3, 4, 5, 6, 13, 14], name_languages=['*'],
        layout_features=['kern', 'ccmp', 'liga', 'calt', 'mark', 'mkmk'],
        drop_tables=subset.Options().drop_tables + ['vhea', 'vmtx', 'VORG'])
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=''.join(sorted(text)))
    subsetter.subset(font)
    font.flavor = 'woff2'
    font.save(out)


if __name__ == '__main__':
    main()
