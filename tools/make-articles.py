#!/usr/bin/env python3
"""Writes the article pages of the "assets" bundle (resources/assets.bundle/article/detail/*.html)
and the property lists that name them (the exam-tip and must-read lists of subjects two and three,
and the enrolment guides' "tgs.plist").

The texts live in the modules beside this one (articles_subject2.py, articles_subject3.py,
articles_guides.py) in a small markup, one block per line:

    ## heading            a section heading
    - item                an item of a bulleted list (consecutive items form one list)
    1. item               an item of a numbered list
    > text                a tip box
    ! text                a warning box
    | a | b |             a table row; the first row of a table is its header
    anything else         a paragraph

and **bold** anywhere. Every page carries its own small style sheet, so that it reads the same
whether the app loads it with the bundle as base address or a browser opens the file, and it fits
a 320-point-wide screen without sideways scrolling. Run it again after editing a text.
"""
import html
import plistlib
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import articles_guides  # noqa: E402
import articles_subject2  # noqa: E402
import articles_subject3  # noqa: E402

RESOURCES = Path(__file__).resolve().parent.parent / "resources"
DETAIL = RESOURCES / "assets.bundle" / "article" / "detail"

STYLE = """
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%}
body{margin:0;padding:14px 16px 28px;font:16px/1.75 "Noto Sans CJK SC","PingFang SC",sans-serif;
color:#333;background:#fff;overflow-wrap:break-word;word-break:break-word}
h1{margin:4px 0 4px;font-size:21px;line-height:1.4;color:#2f8a14}
.sub{margin:0 0 14px;font-size:13px;color:#999}
h2{margin:22px 0 8px;padding-left:9px;font-size:17px;line-height:1.4;border-left:4px solid #3da21e}
p{margin:8px 0}
ul,ol{margin:8px 0;padding-left:22px}
li{margin:4px 0}
strong{color:#c0392b;font-weight:600}
.tip,.warn{margin:12px 0;padding:10px 12px;border-radius:8px;font-size:15px}
.tip{background:#f1f9ed;border:1px solid #cfe8c4}
.warn{background:#fdf2f0;border:1px solid #f3cfc8}
table{width:100%;margin:10px 0;border-collapse:collapse;table-layout:fixed;font-size:14px;line-height:1.5}
th,td{padding:6px 5px;border:1px solid #dcdcdc;text-align:left;vertical-align:top}
th{background:#f1f9ed;color:#2f8a14;font-weight:600}
""".strip().replace("\n", "")


def inline(text):
    text = html.escape(text, quote=False)
    return re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", text)


def render(title, subtitle, markup):
    out = []
    lists = None  # the tag of the list being written, if any
    table = None  # rows of the table being written

    def close():
        nonlocal lists, table
        if lists:
            out.append(f"</{lists}>")
            lists = None
        if table is not None:
            head, *rows = table
            out.append("<table><tr>" + "".join(f"<th>{inline(c)}</th>" for c in head) + "</tr>")
            out.extend("<tr>" + "".join(f"<td>{inline(c)}</td>" for c in row) + "</tr>" for row in rows)
            out.append("</table>")
            table = None

    for raw in markup.strip().splitlines():
        line = raw.strip()
        if not line:
            close()
            continue
        numbered = re.match(r"\d+\.\s+(.*)", line)
        kind = "ul" if line.startswith("- ") else "ol" if numbered else "table" if line.startswith("|") else None
        if kind != (lists or ("table" if table is not None else None)):
            close()
        if kind in ("ul", "ol"):
            if not lists:
                lists = kind
                out.append(f"<{kind}>")
            out.append(f"<li>{inline(line[2:] if kind == 'ul' else numbered.group(1))}</li>")
        elif kind == "table":
            table = (table or []) + [[c.strip() for c in line.strip("|").split("|")]]
        elif line.startswith("## "):
            out.append(f"<h2>{inline(line[3:])}</h2>")
        elif line.startswith("> "):
            out.append(f'<div class="tip">{inline(line[2:])}</div>')
        elif line.startswith("! "):
            out.append(f'<div class="warn">{inline(line[2:])}</div>')
        else:
            out.append(f"<p>{inline(line)}</p>")
    close()
    body = "\n".join(out)
    return (
        "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
        f"<h1>{html.escape(title)}</h1>\n<p class=\"sub\">{html.escape(subtitle)}</p>\n{body}\n</body>\n</html>\n"
    )


def write_plist(name, value):
    (RESOURCES / name).write_bytes(plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=False))


def main():
    DETAIL.mkdir(parents=True, exist_ok=True)
    pages = {}
    for module in (articles_subject2, articles_subject3, articles_guides):
        for filename, (title, subtitle, markup) in module.PAGES.items():
            assert filename not in pages, filename
            pages[filename] = render(title, subtitle, markup)
    for filename, text in pages.items():
        (DETAIL / filename).write_text(text, encoding="utf-8")

    # Lists: their rows' order follows the pages that the screens open by row.
    write_plist("ksmjtwoList.plist", articles_subject2.TIPS)
    write_plist("kqbdtwoList.plist", articles_subject2.MUST_READ)
    write_plist("ksmjthreeList.plist", articles_subject3.TIPS)
    write_plist("kqbdthreeList.plist", articles_subject3.MUST_READ)
    write_plist("tgs.plist", articles_guides.TOPICS)
    print(f"wrote {len(pages)} pages and 5 lists")


if __name__ == "__main__":
    main()
