#!/usr/bin/env python3
"""One table of the benchmark figures (medians), each beside its bare baseline and its target.

Reads the JSON files Google Benchmark wrote (--benchmark_out) in the folder given."""
import json
import pathlib
import sys

# figure, program, measured, baseline, target: ("ratio", most) of measured/baseline,
# ("ms", most) of measured, or None where no target is set.
ROWS = [
    ("List fill, 50,000 rows", "bench_lists", "BM_RiempiElenchi", "BM_QueryOnly", ("ratio", 2.0)),
    ("Month fill, 2,000 customers", "bench_monthfill", "BM_MonthFill", "BM_BareInsert",
     ("ratio", 1.5)),
    # The press after 300 customers' month was emptied: the question, then the fill that leaves
    # them empty, against the skip test of every customer that any fill runs.
    ("Second press, 300 months emptied", "bench_monthfill", "BM_SecondPress", "BM_SkipTests",
     ("ratio", 4.0)),
    ("Its question alone", "bench_monthfill", "BM_Question", None, ("ms", 20.0)),
    ("Day list, one zone of 500 customers", "bench_daylist", "BM_DayListZone",
     "BM_BareSelectZone", ("ms", 50.0)),
    ("Day list, all 2,000 customers", "bench_daylist", "BM_DayListAll", "BM_BareSelectAll", None),
    ("Amounts due, 2,000 customers", "bench_amountsdue", "BM_AmountsDuePage", "BM_BareSelect",
     ("ratio", 2.0)),
    ("Amounts due against SQLite's own read", "bench_amountsdue", "BM_AmountsDuePage",
     "BM_SQLiteOwnRead", ("ratio", 5.0)),
    # The pages a file holds picked from those drawn, against the file as drawn.
    ("Amounts due printed, last 10 pages reversed", "bench_amountsdue",
     "BM_PrintAmountsDueLastTenReversed", "BM_PrintAmountsDue", None),
    # Every printout's pages are read back before they are sent: no dearer than qpdf's own command
    # reading and writing the same file, its streams kept as they are.
    ("Amounts due read back, against qpdf's command", "bench_amountsdue", "BM_ReadBackAmountsDue",
     "BM_QpdfCommand", ("ratio", 1.0)),
    ("300 labels, label printer", "bench_labels", "BM_LabelPrinter_OnePerProduct", None, None),
    ("300 labels, A4 two columns", "bench_labels", "BM_TwoColumns_OnePerProduct", None, None),
    ("300 labels, A4 three columns", "bench_labels", "BM_ThreeColumns_OnePerProduct", None, None),
    ("List printout, 2,000 rows", "bench_listprint", "BM_ListPrinter", "BM_BareCells",
     ("ratio", 1.6)),
    # No target: against an empty file this measures listing the 2,000 customers at start, not
    # the archive, whose cost is the next row's.
    ("Start-up to a usable window, five years", "bench_startup", "BM_StartUpFiveYears",
     "BM_StartUpEmpty", None),
    ("Start-up, five years against today only", "bench_startup", "BM_StartUpFiveYears",
     "BM_StartUpOneDay", ("ratio", 1.5)),
    # Once per file of an earlier version: its tables changed so that no id is given twice, and
    # the indexes it lacks built.
    ("First opening, five years of the first version", "bench_startup",
     "BM_FirstOpeningFirstVersion", "BM_OpenFiveYears", ("ms", 5000.0)),
    ("First opening, five years of the last version", "bench_startup",
     "BM_FirstOpeningLastVersion", "BM_OpenFiveYears", ("ms", 5000.0)),
]


def medians(folder):
    """{(program, benchmark): median milliseconds}, {program: the day its run began}"""
    found = {}
    days = {}
    for path in pathlib.Path(folder).glob("*.json"):
        try:
            data = json.loads(path.read_text())
        except (OSError, ValueError):
            continue
        # Google Benchmark writes when the run began as "2026-12-15T08:10:42+00:00".
        days[path.stem] = str(data.get("context", {}).get("date", ""))[:10] or "-"
        for run in data.get("benchmarks", []):
            if run.get("aggregate_name") != "median" or run.get("error_occurred"):
                continue
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
            name = run["run_name"].split("/")[0]
            found[(path.stem, name)] = run["real_time"] * scale
    return found, days


def main():
    found, days = medians(sys.argv[1] if len(sys.argv) > 1 else ".")
    # Each row says the day of its run, so that a row copied beside rows of other runs says so.
    header = ("figure", "median ms", "baseline ms", "ratio", "target", "met", "run")
    lines = []
    for figure, program, measured, baseline, target in ROWS:
        value = found.get((program, measured))
        base = found.get((program, baseline)) if baseline else None
        ratio = value / base if value is not None and base else None
        met = ""
        target_text = "-"
        if target and target[0] == "ratio":
            target_text = f"<= {target[1]:g}x"
            met = "" if ratio is None else ("yes" if ratio <= target[1] else "NO")
        elif target and target[0] == "ms":
            target_text = f"< {target[1]:g} ms"
            met = "" if value is None else ("yes" if value < target[1] else "NO")
        lines.append((figure,
                      "not run" if value is None else f"{value:.1f}",
                      "-" if base is None else f"{base:.1f}",
                      "-" if ratio is None else f"{ratio:.2f}",
                      target_text, met, days.get(program, "-") if value is not None else "-"))
    widths = [max(len(str(row[i])) for row in [header] + lines) for i in range(len(header))]
    for row in [header] + lines:
        print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())


if __name__ == "__main__":
    main()
