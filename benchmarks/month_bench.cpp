// The editor's month change natively (scripts/bench.sh): the calendar laid out for
// each of the twelve months in turn, as the month buttons do, into a picture with
// fixed text metrics that keeps the texts it is given. The drawing itself is GDI's
// and is measured under Wine by editor_bench.
//   month_bench <changes>   prints the median and the spread of one change, in microseconds
#include "calendar_logic/civil_date.h"
#include "fake_picture.h"
#include "logic/cCaleSet.h"
#include "logic/month_table.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace mb::schedit;

int main(int argc, char** argv) {
    const int changes = argc > 1 ? std::atoi(argv[1]) : 0;
    if (changes <= 0) {
        std::fprintf(stderr, "usage: month_bench <changes>\n");
        return 1;
    }
    // Picture1 at 96 dpi: 2955 x 2895 twips less the sunken edge.
    test::FakePicture picture(193, 189, "Picture1");
    test::FakeHost host;
    cCaleSet calendar(host);
    calendar.Picture(picture);
    SetEditorArea(calendar);

    std::string flags(kFlagCount, '0');
    flags[10] = '1';
    const Date first{host.today.year, host.today.month, 1};
    std::vector<double> us;
    us.reserve(static_cast<size_t>(changes));
    for (int i = 0; i < changes; ++i) {
        const Date month = AddMonths(first, i % kMonthCount);
        const auto t0 = std::chrono::steady_clock::now();
        picture.prints.clear();
        calendar.Holydays(flags);
        calendar.Create(month);
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    std::printf("median_us=%.2f min_us=%.2f max_us=%.2f texts=%zu\n", us[us.size() / 2], us.front(), us.back(),
                picture.prints.size());
    return 0;
}
