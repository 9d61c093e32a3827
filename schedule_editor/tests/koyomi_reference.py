#!/usr/bin/python3
"""Every day of 1900..2100 from `koyomi` against an independent computation.

The new moons and the sun come from PyEphem (Debian's python3-ephem, for the system
python), the month rules are written here a second way: each month is numbered by the
中気 it holds and a month without one is a leap month, the 天保暦's own wording, with
the calendar makers' choice for 2033-34 written out, where that wording contradicts
itself. Compared: every day's line (era year, lunisolar date, 六曜, term), the term days
and minutes of `koyomi --terms YEAR` for every year, and the moments to the second
(`--terms-seconds`, `--new-moons`), whose largest differences are reported.

usage: koyomi_reference.py PATH-TO-KOYOMI      exit 0: agrees, 1: differs, 77: no ephem
"""
import bisect
import datetime
import math
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

try:
    import ephem
except ImportError:
    print("python3-ephem is not installed (apt-get install python3-ephem)")
    sys.exit(77)

FIRST = datetime.date(1900, 1, 1)
LAST = datetime.date(2100, 12, 31)
JST = datetime.timedelta(hours=9)

TERMS = "小寒 大寒 立春 雨水 啓蟄 春分 清明 穀雨 立夏 小満 芒種 夏至 小暑 大暑 立秋 処暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至".split()
# The month each 中気 names.
MONTH_OF_MID_TERM = {"雨水": 1, "春分": 2, "穀雨": 3, "小満": 4, "夏至": 5, "大暑": 6,
                     "処暑": 7, "秋分": 8, "霜降": 9, "小雪": 10, "冬至": 11, "大寒": 12}
ROKUYO = ["大安", "赤口", "先勝", "友引", "先負", "仏滅"]
ERAS = [(datetime.date(2019, 5, 1), "令和"), (datetime.date(1989, 1, 8), "平成"),
        (datetime.date(1926, 12, 25), "昭和"), (datetime.date(1912, 7, 30), "大正"),
        (datetime.date(1868, 10, 23), "明治")]
# 2033-34: a month holding both 小雪 and 冬至, months without a 中気 before and after.
# The Japan Calendar Association's recommendation, which the almanacs follow: 閏11月 in
# 2033. Months by the day they begin: (number, leap).
DECIDED = {datetime.date(2033, 8, 25): (8, False), datetime.date(2033, 9, 23): (9, False),
           datetime.date(2033, 10, 23): (10, False), datetime.date(2033, 11, 22): (11, False),
           datetime.date(2033, 12, 22): (11, True), datetime.date(2034, 1, 20): (12, False),
           datetime.date(2034, 2, 19): (1, False)}

_sun = ephem.Sun()


def espenak_meeus_delta_t(y):
    """TT - UT (s) at a decimal year: NASA's polynomials by Espenak and Meeus."""
    if y < 1900:
        t = y - 1860
        return 7.62 + 0.5737 * t - 0.251754 * t**2 + 0.01680668 * t**3 - 0.0004473624 * t**4 + t**5 / 233174
    if y < 1920:
        t = y - 1900
        return -2.79 + 1.494119 * t - 0.0598939 * t**2 + 0.0061966 * t**3 - 0.000197 * t**4
    if y < 1941:
        t = y - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t**2 + 0.0020936 * t**3
    if y < 1961:
        t = y - 1950
        return 29.07 + 0.407 * t - t**2 / 233 + t**3 / 2547
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t**2 / 260 - t**3 / 718
    if y < 2005:
        t = y - 2000
        return 63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3 + 0.000651814 * t**4 + 0.00002373599 * t**5
    if y < 2050:
        t = y - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t**2
    return -20 + 32 * ((y - 1820) / 100) ** 2 - 0.5628 * (2150 - y)


def jst(d):
    """ephem.Date (UT by ephem's own TT - UT) -> datetime in Japan's time, UT by the
    same TT - UT as koyomi's. TT - UT is measured up to now and guessed after; ephem's
    guess runs 20 s ahead of koyomi's by 2100. Comparing by one guess compares the
    astronomy and the calendar rules, not two guesses."""
    tt = d + ephem.delta_t(d) / 86400
    year = 2000 + (tt + 2415020 - 2451545) / 365.25
    return ephem.Date(tt - espenak_meeus_delta_t(year) / 86400).datetime() + JST


def jst_by_ephem(d):
    return ephem.Date(d).datetime() + JST


def sun_longitude(d):
    # g_ra/g_dec: apparent geocentric, true equator and equinox of the date. Turning
    # them to the ecliptic with the mean obliquity only tilts the frame about the
    # equinox, which leaves the longitude of a body on the ecliptic as it is.
    _sun.compute(d)
    return ephem._libastro.eq_ecl(d, _sun.g_ra, _sun.g_dec)[0]


def term_moment(year, index):
    target = math.radians((285 + 15 * index) % 360)

    def behind(d):
        return (sun_longitude(d) - target + math.pi) % (2 * math.pi) - math.pi

    guess = ephem.Date(datetime.datetime(year, 1, 6)) + 15.22 * index
    return ephem.newton(behind, guess, guess + ephem.hour)


def new_moons():
    out, d = [], ephem.Date(datetime.datetime(1898, 11, 1))
    while d < ephem.Date(datetime.datetime(2102, 2, 1)):
        d = ephem.next_new_moon(d)
        out.append(d)
        d = ephem.Date(d + 1)
    return out


def number_months(starts, mid_terms):
    """(first day, number, leap) of each whole month from the first 冬至 month on.

    The month holding 冬至 is the 11th. A year from one 冬至 month to the next with 13
    months has a leap month: its first month without a 中気, named after the month
    before it. Other months follow the month before them. The decided months of
    2033-34 are taken as written.
    """
    held = []
    for first, nxt in zip(starts, starts[1:]):
        held.append([name for day, name in mid_terms if first <= day < nxt])
    solstice_months = [i for i, names in enumerate(held) if "冬至" in names]
    leap_months = set()
    for a, b in zip(solstice_months, solstice_months[1:]):
        if b - a == 13:
            leap_months.add(next(i for i in range(a + 1, b) if not held[i]))
    months, unlike_mid_term = [], []
    for i in range(solstice_months[0], solstice_months[-1]):
        first = starts[i]
        if first in DECIDED:
            number, leap = DECIDED[first]
        elif i in leap_months:
            number, leap = months[-1][1], True
        elif i in solstice_months:
            number, leap = 11, False
        else:
            number, leap = months[-1][1] % 12 + 1, False
        if len(held[i]) == 1 and MONTH_OF_MID_TERM[held[i][0]] != number:
            unlike_mid_term.append(f"{first} {'閏' if leap else ''}{number}月 holds {held[i][0]}")
        months.append((first, number, leap))
    return months, unlike_mid_term


def era_year(day):
    for first, name in ERAS:
        if day >= first:
            year = day.year - first.year + 1
            return name + ("元" if year == 1 else str(year)) + "年"
    return ""


def run(*args):
    return subprocess.run(list(args), check=True, capture_output=True, text=True).stdout.splitlines()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    koyomi = sys.argv[1]
    failures = []

    def fail(text):
        failures.append(text)
        if len(failures) <= 30:
            print("DIFFERS:", text)

    # The reference.
    raw_terms = {(year, index): term_moment(year, index)
                 for year in range(FIRST.year - 2, LAST.year + 2) for index in range(24)}
    terms = {key: jst(d) for key, d in raw_terms.items()}  # (year, index) -> datetime (JST)
    raw_moons = new_moons()
    moons = [jst(d) for d in raw_moons]
    starts = sorted({m.date() for m in moons})
    mid_terms = sorted((t.date(), TERMS[i]) for (y, i), t in terms.items() if i % 2 == 1)
    months, unlike_mid_term = number_months(starts, mid_terms)
    print("months not named by their one 中気 (a neighbour holds two):", ", ".join(unlike_mid_term) or "none")
    term_on = {t.date(): TERMS[i] for (y, i), t in terms.items()}

    # The four fixed 中気 stay in their months everywhere but where 2033-34 was decided.
    for day, name in mid_terms:
        if name in ("冬至", "春分", "夏至", "秋分") and FIRST.year <= day.year <= LAST.year:
            first, number, leap = months[bisect.bisect_right(months, (day, 99, True)) - 1]
            if first not in DECIDED and (number, leap) != (MONTH_OF_MID_TERM[name], False):
                fail(f"reference: {name} {day} in month {number} leap {leap}")

    # How close the days came to being decided by seconds.
    in_range = [(t, TERMS[i]) for (y, i), t in terms.items() if FIRST.year <= y <= LAST.year]
    in_range += [(m, "new moon") for m in moons if FIRST.year <= m.year <= LAST.year]

    def from_midnight(moment):
        seconds = (moment - datetime.datetime.combine(moment.date(), datetime.time())).total_seconds()
        return min(seconds, 86400 - seconds)

    closest = min(in_range, key=lambda event: from_midnight(event[0]))
    print(f"closest to midnight: {closest[1]} {closest[0]} ({from_midnight(closest[0]):.0f} s)")

    expected = []
    day, m = FIRST, 0
    while day <= LAST:
        while m + 1 < len(months) and months[m + 1][0] <= day:
            m += 1
        first, number, leap = months[m]
        lunar_day = (day - first).days + 1
        line = f"{day.isoformat()} {era_year(day)} 旧{'閏' if leap else ''}{number}月{lunar_day}日 {ROKUYO[(number + lunar_day) % 6]}"
        if day in term_on:
            line += " " + term_on[day]
        expected.append(line)
        day += datetime.timedelta(days=1)

    # Every day.
    actual = run(koyomi, FIRST.isoformat(), LAST.isoformat())
    if len(actual) != len(expected):
        fail(f"{len(actual)} lines, {len(expected)} days")
    for a, e in zip(actual, expected):
        if a != e:
            fail(f"koyomi: {a} | reference: {e}")
    print(f"days: {len(expected)} compared, {sum(a != e for a, e in zip(actual, expected))} differ")

    # The terms of every year, to the minute and to the second; the new moons.
    years = range(FIRST.year, LAST.year + 1)
    with ThreadPoolExecutor(max_workers=2) as pool:
        minutes = list(pool.map(lambda y: run(koyomi, "--terms", str(y)), years))
        seconds = list(pool.map(lambda y: run(koyomi, "--terms-seconds", str(y)), years))
        moon_lines = list(pool.map(lambda y: run(koyomi, "--new-moons", str(y)), years))
    worst_term, worst_moon = (0.0, ""), (0.0, "")
    # The same by ephem's own TT - UT, for the record.
    worst_term_by_ephem, worst_moon_by_ephem = 0.0, 0.0
    for year, by_minute, by_second in zip(years, minutes, seconds):
        if len(by_minute) != 24 or len(by_second) != 24:
            fail(f"--terms {year}: {len(by_minute)} and {len(by_second)} lines")
            continue
        for index, (short, long) in enumerate(zip(by_minute, by_second)):
            ref = terms[(year, index)]
            try:
                date, clock, name = long.split()
                ours = datetime.datetime.fromisoformat(f"{date}T{clock}")
            except ValueError:
                fail(f"--terms-seconds {year}: {long}")
                continue
            if name != TERMS[index] or ours.date() != ref.date():
                fail(f"--terms-seconds {year}: {long} | reference: {ref} {TERMS[index]}")
            if short != f"{date} {clock[:5]} {name}":
                fail(f"--terms {year}: {short} | --terms-seconds: {long}")
            # koyomi rounds down to the second.
            difference = (ours - ref).total_seconds() + 0.5
            if abs(difference) > abs(worst_term[0]):
                worst_term = (difference, f"{name} {ref}")
            by_ephem = (ours - jst_by_ephem(raw_terms[(year, index)])).total_seconds() + 0.5
            worst_term_by_ephem = max(worst_term_by_ephem, abs(by_ephem))
    reference_moons = [(m, raw) for m, raw in zip(moons, raw_moons) if FIRST.year <= m.year <= LAST.year]
    ours_moons = [datetime.datetime.fromisoformat(line.replace(" ", "T")) for lines in moon_lines for line in lines]
    if len(ours_moons) != len(reference_moons):
        fail(f"--new-moons: {len(ours_moons)} new moons, reference {len(reference_moons)}")
    for ours, (ref, raw) in zip(ours_moons, reference_moons):
        worst_moon_by_ephem = max(worst_moon_by_ephem, abs((ours - jst_by_ephem(raw)).total_seconds() + 0.5))
        if ours.date() != ref.date():
            fail(f"new moon {ours} | reference: {ref}")
        difference = (ours - ref).total_seconds() + 0.5
        if abs(difference) > abs(worst_moon[0]):
            worst_moon = (difference, f"{ref}")
    print(f"terms: {24 * len(years)} compared, largest difference {worst_term[0]:+.0f} s ({worst_term[1]})")
    print(f"new moons: {len(reference_moons)} compared, largest difference {worst_moon[0]:+.0f} s ({worst_moon[1]})")
    print(f"by ephem's own TT - UT: terms within {worst_term_by_ephem:.0f} s, new moons within {worst_moon_by_ephem:.0f} s")
    print(f"{len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
