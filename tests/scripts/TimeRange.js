// moxmediatypes.TimeRange from a script: a constructed range is the unset range, and each
// getter gives a new TickTime.
var TickTime = moxmediatypes.TickTime;

var range = new moxmediatypes.TimeRange();
check(range instanceof moxmediatypes.TimeRange, 'new gives a TimeRange');
['getStartTime', 'getEndTime', 'getDuration'].forEach(function (getter) {
    var time = range[getter]();
    check(time instanceof TickTime, getter + ' gives a TickTime');
    check(time.equals(TickTime.TIME_INVALID), getter + ' of the unset range is TIME_INVALID');
    check(time.ticks === '-101606400000000000', getter + ' reads the invalid count');
});
check(range.getStartTime() !== range.getStartTime(), 'every call gives a new object');
check(range.getStartTime().equals(range.getStartTime()), 'with the same time');
check(range.getStartTime().add(TickTime.TIME_ONE_SECOND).ticksNumber === -101606400000000000 + 254016000000,
      'the start is an ordinary tick time');
print('TimeRange: all checks passed');
