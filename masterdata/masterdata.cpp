// School master data and staffing: classes, trades, staff, the auxiliary
// lists and the monthly staffing statement.
namespace vel::masterdata {
}  // namespace vel::masterdata
