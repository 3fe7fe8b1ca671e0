#!/usr/bin/env python3
"""Reads an iCalendar file with Python's icalendar module (an independent
parser) and prints one line per event: summary | start | rule | description."""
import sys

import icalendar

with open(sys.argv[1], "rb") as f:
    cal = icalendar.Calendar.from_ical(f.read())
for ev in cal.walk("VEVENT"):
    start = ev.decoded("DTSTART")
    rule = ev.get("RRULE")
    rule_text = rule.to_ical().decode() if rule is not None else ""
    desc = str(ev.get("DESCRIPTION", "")).replace("\n", "\\n")
    print(f"{ev['SUMMARY']} | {start.isoformat()} | {rule_text} | {desc} | {ev['UID']}")
