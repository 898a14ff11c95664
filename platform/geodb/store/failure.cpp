/*
 * Keeps each thread's last failure; a later success does not clear it, so it means something only
 * after a failed answer.
 */
#include "platform/geodb/store/failure.h"

namespace lumbra {
namespace {

thread_local GeodbError last_error;

}  // namespace

const GeodbError& LastGeodbError() { return last_error; }

void geodb::Fail(Code code, std::string reason) { throw Failure({code, std::move(reason)}); }

void geodb::Record(const Failure& failure) { last_error = failure.error; }

}  // namespace lumbra
