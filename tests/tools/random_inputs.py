#!/usr/bin/env python3
"""Random inputs for comparing two builds of menuzindle-cli byte for byte.

Writes, into a folder, map files with random structures (levels, separators, every code letter and
odd ones, short and long codes, pictures, colours, settings lines the reader does not know, CR LF,
LF and CR-only line ends, now and then a broken file), form files with random nested menus and
Click procedures, and procedure-head files for the carried generation. Every file is named by its
case number, so that both builds get exactly the same inputs.

    random_inputs.py FOLDER COUNT [SEED]
"""

import os
import random
import sys

TYPE_LETTERS = "SSSS  CRPLN" + "XsQ-c1"
STATE_LETTERS = "EDGBNCU  " + "XeZbu0"
PICTURES = ["Yes", "No", "No", "Yes", "yes", "", "Yes ", "NO", "Nope"]
CAPTION_WORDS = ["Edit", "&File", "Open", "Save &As", "E&xit", "Font", "Bold", "&Italic", "Colours", "Red",
                 "A && B", "Tab\there", "Zoom _", "Pfad \xe4\xf6\xfc", "\x80uro", "Line -", "Caf\xe9", "x"]
ALIGNMENTS = ["TPM_RIGHTALIGN = &H8&", "TPM_LEFTALIGN = &H0", "TPM_CENTERALIGN = &H4&", "SOMETHING ELSE"]
TRIGGERS = ["TPM_RIGHTBUTTON = &H2&", "TPM_LEFTBUTTON = &H0", "TPM_MIDDLE"]


def code(rng, letters, canonical):
    roll = rng.random()
    if roll < 0.55:
        return canonical(rng)
    length = rng.choice([0, 1, 2, 3, 3, 3, 4, 5])
    return "".join(rng.choice(letters) for _ in range(length))


def canonical_type(rng):
    return "S" + rng.choice("  CRP") + rng.choice("   LN")


def canonical_state(rng):
    return rng.choice("EEEDG") + rng.choice("NNB") + rng.choice("  CU")


def caption(rng):
    if rng.random() < 0.12:
        return "/separator/"
    words = [rng.choice(CAPTION_WORDS) for _ in range(rng.choice([1, 1, 2]))]
    return " ".join(words)


def rows(rng, count, valid):
    level = 0
    out = []
    for i in range(count):
        if i == 0:
            level = 0 if valid or rng.random() < 0.7 else rng.choice([1, 2])
        else:
            level = rng.choice([max(0, level - rng.choice([1, 2])), level, level, level + 1])
            if not valid and rng.random() < 0.05:
                level += 2
        hyphens = "----" * level
        if not valid and rng.random() < 0.04:
            hyphens += "-" * rng.choice([1, 2, 3])
        out.append((hyphens + caption(rng), code(rng, TYPE_LETTERS, canonical_type),
                    code(rng, STATE_LETTERS, canonical_state), rng.choice(PICTURES)))
    return out


def field(rng, text, quote_always):
    if quote_always or rng.random() < 0.9 or '"' in text or "," in text:
        return '"' + text + '"'
    return text


def map_file(rng, identifier, structure):
    quote_always = rng.random() < 0.5
    lines = [",".join(['"Map file Unique ID"', '"' + identifier + '"', '""', '""'])]
    for row in structure:
        lines.append(",".join(field(rng, f, quote_always) for f in row))
    lines.append('"GS","","",""')
    lines.append('"' + rng.choice(ALIGNMENTS) + '","","",""')
    lines.append('"' + rng.choice(TRIGGERS) + '","","",""')
    if rng.random() < 0.5:
        lines.append('"DEFAULT MENU COLORS","","",""')
    else:
        back = rng.choice(["12632256", "0", "-1", "16777215", "", "+255", str(rng.randint(-2**31, 2**31 - 1))])
        text = rng.choice(["0", "255", "", str(rng.randint(0, 2**24))])
        lines.append('"USER DEFINED MENU COLORS",' + back + "," + text + ',""')
    ending = rng.choice(["\r\n"] * 8 + ["\n", "\r"])
    body = ending.join(lines) + (ending if rng.random() < 0.9 else "")
    if rng.random() < 0.02:
        body = body[: rng.randint(0, len(body))]
    return body.encode("latin-1")


def identifier(rng):
    roll = rng.random()
    if roll < 0.9:
        return "0" + "".join(rng.choice("0123456789") for _ in range(9))
    if roll < 0.95:
        return ""
    return "".join(rng.choice("0123456789") for _ in range(rng.choice([3, 12])))


def form_menus(rng, depth, count, names):
    lines = []
    for _ in range(count):
        name = "mnu%d" % len(names)
        names.append(name)
        indent = "   " * (depth + 1)
        lines.append(indent + "Begin VB.Menu " + name)
        if rng.random() < 0.93:
            text = "-" if rng.random() < 0.1 else rng.choice(CAPTION_WORDS)
            lines.append(indent + '   Caption         =   "' + text + '"')
        if rng.random() < 0.2:
            lines.append(indent + "   Checked         =   -1  'True")
        if depth < 3 and rng.random() < 0.45:
            lines.extend(form_menus(rng, depth + 1, rng.randint(1, 4), names))
        lines.append(indent + "End")
    return lines


def form_file(rng):
    names = []
    lines = ["VERSION 5.00" if rng.random() < 0.95 else "VERSION 4.00", "Begin VB.Form Form1",
             '   Caption         =   "Form1"']
    lines.extend(form_menus(rng, 0, rng.randint(1, 4), names))
    lines.append("End")
    lines.append('Attribute VB_Name = "Form1"')
    for name in names:
        if rng.random() < 0.6:
            keyword = rng.choice(["Private ", "Public ", "", "Private Static "])
            head = keyword + "Sub " + (name if rng.random() < 0.8 else name.upper()) + "_Click()"
            lines.append(head)
            for k in range(rng.randint(0, 3)):
                lines.append("    Debug.Print \"%s %d\"" % (name, k))
            if rng.random() < 0.95:
                lines.append("End Sub")
    return ("\r\n".join(lines) + "\r\n").encode("latin-1"), names


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 16
    rng = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    for case in range(count):
        valid = rng.random() < 0.85
        structure = rows(rng, rng.choice([1, 2, 5, 12, 30, 80]), valid)
        ident = identifier(rng)
        with open(os.path.join(folder, "case%05d.map" % case), "wb") as out:
            out.write(map_file(rng, ident, structure))
        # The structure changed after its code was generated: rows dropped, renamed and added.
        changed = [row for row in structure if rng.random() < 0.8]
        for i, row in enumerate(changed):
            if rng.random() < 0.1:
                changed[i] = (row[0] + " new",) + row[1:]
        changed += rows(rng, rng.choice([0, 1, 3]), True)
        with open(os.path.join(folder, "case%05d.changed.map" % case), "wb") as out:
            out.write(map_file(rng, ident, changed or structure))
        heads = ["Private Sub mnu%d_Click()" % rng.randint(0, 12) for _ in range(rng.randint(0, len(structure)))]
        with open(os.path.join(folder, "case%05d.list7" % case), "wb") as out:
            out.write(("\r\n".join(heads) + ("\r\n" if heads else "")).encode("latin-1"))
        if case % 4 == 0:
            form, _ = form_file(rng)
            with open(os.path.join(folder, "case%05d.frm" % case), "wb") as out:
                out.write(form)


if __name__ == "__main__":
    main()
