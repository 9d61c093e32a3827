/*
 * Shows the run-time error stop box, and turns the exception being handled into one: the bare
 * rethrow lets the catch clauses sort it by type, each choosing the error number and procedure
 * name the box shows. Anything not derived from std::exception passes through unreported.
 */
#include "mMain.h"

#include "logic/picture_pool.h"
#include "logic/report_error.h"
#include "win/message_box.h"

#include <new>
#include <system_error>

namespace mb::timer {

void ReportError(long line, long number, std::string_view procedure, std::string_view description) {
    win::ShowMessageBox(nullptr, ReportErrorText(line, number, procedure, description), kReportErrorTitle,
                        MB_OK | MB_ICONSTOP);
}

void ReportCurrentException(std::string_view procedure) {
    try {
        // Rethrows the active exception; called outside a catch block there is none, and
        // std::terminate ends the program.
        throw;
    } catch (const RunTimeError& e) {
        ReportError(0, e.Number(), procedure, e.what());
    } catch (const CollectionError& e) {
        // The pool is refilled inside other procedures too; the error belongs to the refill.
        ReportError(0, 0, "Set_Collection", e.what());
    } catch (const std::system_error& e) {
        ReportError(0, e.code().value(), procedure, e.what());
    } catch (const std::bad_alloc&) {
        ReportError(0, kOutOfMemory, procedure, "メモリが不足しています。");
    } catch (const std::exception& e) {
        ReportError(0, 0, procedure, e.what());
    }
}

}  // namespace mb::timer
