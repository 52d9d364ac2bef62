#!/usr/bin/python3
# survey_pieces.py BUILD OUTDIR [MIDI...]: imports every MIDI file in both programs with BUILD's survey tools,
# writes OUTDIR/<piece>/<edition>.txt (staves, systems, bars, pages), preview pages and the export, and a
# table of notes matched: every note of the file against the export (same key, start within a 64th note).
import sys, os, subprocess, glob, json, mido, bisect
from collections import defaultdict

def notes(path):
    mf = mido.MidiFile(path)
    tpq = mf.ticks_per_beat
    out = []
    for ti, tr in enumerate(mf.tracks):
        t = 0; on = {}
        for m in tr:
            t += m.time
            if m.type == 'note_on' and m.velocity > 0:
                if m.channel == 9: continue
                on.setdefault((m.channel, m.note), []).append(t)
            elif m.type in ('note_off', 'note_on'):
                if m.channel == 9: continue
                k = (m.channel, m.note)
                if on.get(k):
                    s = on[k].pop(0)
                    out.append((m.note, s / tpq, (t - s) / tpq))
    return sorted(out)

def match(filen, expn, tol=1/16):
    # greedy: for each file note, an unused export note of the same key starting within tol
    bykey = defaultdict(list)
    for i, (k, s, l) in enumerate(expn): bykey[k].append([s, l, False])
    matched = 0; lens = 0; firstmiss = []
    for k, s, l in filen:
        best = None
        for e in bykey[k]:
            if not e[2] and abs(e[0] - s) <= tol + 1e-9 and (best is None or abs(e[0]-s) < abs(best[0]-s)): best = e
        if best:
            best[2] = True; matched += 1
            if abs(best[1] - l) <= max(tol, 0.5 * l): lens += 1
        elif len(firstmiss) < 5: firstmiss.append((k, round(s, 3), round(l, 3)))
    extra = sum(1 for v in bykey.values() for e in v if not e[2])
    return matched, lens, extra, firstmiss

def main():
    build, outdir = sys.argv[1], sys.argv[2]
    files = sys.argv[3:] or sorted(glob.glob('tests/**/*.mid', recursive=True))
    rows = []
    for f in files:
        piece = os.path.splitext(os.path.basename(f))[0]
        d = os.path.join(outdir, piece); os.makedirs(d, exist_ok=True)
        filen = notes(f)
        for ed, tool in (('lornum', 'piecesurvey'), ('lorstaff', 'staffpiecesurvey')):
            exe = os.path.join(build, 'tools/renderpage', tool)
            exp = os.path.join(d, ed + '.mid')
            r = subprocess.run([exe, f, '--pages', os.path.join(d, ed), '--midi', exp], capture_output=True, text=True, timeout=600)
            info = dict(l.split(' ', 1) for l in r.stdout.strip().splitlines() if ' ' in l)
            open(os.path.join(d, ed + '.txt'), 'w').write(r.stdout + r.stderr)
            m = (0, 0, 0, [])
            if os.path.exists(exp): m = match(filen, notes(exp))
            rows.append(dict(piece=piece, ed=ed, staves=info.get('staves', '?'), systems=info.get('systems', '?'),
                             pages=info.get('pages', '?'), notes=len(filen), matched=m[0], lens=m[1], extra=m[2], miss=m[3], rc=r.returncode))
            print(f"{piece:28s} {ed:8s} staves {rows[-1]['staves']:>2} systems {rows[-1]['systems']:>3} pages {rows[-1]['pages']:>3}  notes {m[0]}/{len(filen)} len-ok {m[1]} extra {m[2]} {'' if r.returncode==0 else 'rc='+str(r.returncode)}", flush=True)
    json.dump(rows, open(os.path.join(outdir, 'survey.json'), 'w'), indent=1)

main()
