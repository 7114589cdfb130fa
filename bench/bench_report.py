"""Runs vorod_bench with a JSON report and gives its measured repetitions."""
import json
import subprocess
import sys


def iterations(command):
    """The report's context and its rows of measured repetitions, in order;
    exits naming the case when the bench or a case failed."""
    run = subprocess.run(command + ["--benchmark_format=json"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    if run.returncode != 0:
        sys.exit("vorod_bench failed with status %d" % run.returncode)
    report = json.loads(run.stdout)
    rows = []
    for row in report["benchmarks"]:
        if row.get("run_type") != "iteration":
            continue
        if row.get("error_occurred"):
            sys.exit("%s: %s" % (row["name"], row.get("error_message", "failed")))
        rows.append(row)
    return report["context"], rows
