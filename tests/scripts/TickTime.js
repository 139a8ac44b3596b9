// moxmediatypes.TickTime from a script: the factories, the constants, the readings, the
// timecode conversions, arithmetic and alignment, equality and the refused arguments.

var TickTime = moxmediatypes.TickTime;
var SECOND = 254016000000;

var zero = new TickTime();
check(zero instanceof TickTime, 'new gives a TickTime');
check(zero.ticksNumber === 0 && zero.ticks === '0' && zero.seconds === 0, 'a new time is 0 ticks');

// Factories.
check(TickTime.createWithSeconds(1.5).ticksNumber === 1.5 * SECOND, '1.5 s');
check(TickTime.createWithSeconds(-0.5).ticksNumber === -SECOND / 2, '-0.5 s');
check(TickTime.createWithSeconds(1e-12).ticksNumber === 0, 'less than a tick is 0');
check(TickTime.createWithSeconds(NaN).ticks === '-101606400000000000', 'NaN seconds is TIME_INVALID');
check(TickTime.createWithSeconds(Infinity).ticks === '9223372036854775807', 'infinite seconds saturate');
check(TickTime.createWithSeconds(-1e300).ticks === '-9223372036854775808', 'huge negative seconds saturate');
[['123', 123], [' -7', -7], ['+5', 5], ['42abc', 42], ['abc', 0], ['', 0], ['9223372036854775808', 0]]
    .forEach(function (entry) {
        check(TickTime.createWithTicks(entry[0]).ticksNumber === entry[1], '"' + entry[0] + '" reads ' + entry[1]);
    });
check(TickTime.createWithTicksNumber(-1).ticks === '-1', 'a count of -1');

// Counts beyond 2^53 survive as text, where a number rounds them.
var big = TickTime.createWithTicks('9007199254740993');
check(big.ticks === '9007199254740993', 'the text keeps the last tick');
check(big.ticksNumber === 9007199254740992, 'the number rounds it');
check(big.subtract(TickTime.createWithTicks('9007199254740992')).ticksNumber === 1, 'one tick apart');

// Constants: a new object on each read.
check(TickTime.TIME_ZERO !== TickTime.TIME_ZERO, 'two reads, two objects');
check(TickTime.TIME_ZERO.equals(TickTime.TIME_ZERO), 'two reads, equal');
check(TickTime.TIME_ONE_SECOND.ticksNumber === SECOND, 'one second');
check(TickTime.TIME_ONE_MINUTE.ticksNumber === 15240960000000, 'one minute');
check(TickTime.TIME_ONE_HOUR.seconds === 3600, 'one hour');
check(TickTime.TIME_MAX.ticks === '91445760000000000', '100 hours');
check(TickTime.TIME_MIN.ticks === '-91445760000000000', 'minus 100 hours');
check(TickTime.TIME_INVALID.ticks === '-101606400000000000', 'the invalid time');
check(TickTime.TIME_INVALID.equals(TickTime.TIME_INVALID), 'the invalid time equals itself');
raises(function () { TickTime.TIME_ZERO = zero; }, 'TypeError', 'assigning a constant');

// Frames and rates.
var fps24 = new moxmediatypes.FrameRate();
fps24.ticksPerFrame = 10584000000;
check(TickTime.createWithFrameAndFrameRate(48, fps24).seconds === 2, '48 frames at 24 fps');
check(TickTime.TIME_ONE_SECOND.toFrame(fps24) === 24, 'one second is 24 frames');
check(TickTime.createWithTicksNumber(-1).toFrame(fps24) === 0, 'toward zero');
check(TickTime.TIME_ONE_SECOND.toFrame(null) === 0, 'no rate is frame 0');

var t = TickTime.createWithTicksNumber(10584000001);
check(t.alignToFrame(fps24).ticksNumber === 10584000000 && t.ticksNumber === 10584000001, 'alignToFrame');
check(TickTime.createWithTicksNumber(5291999999).alignToNearestFrame(fps24).ticksNumber === 0, 'just below half');
check(TickTime.createWithTicksNumber(5292000000).alignToNearestFrame(fps24).ticksNumber === 10584000000, 'half');
check(TickTime.TIME_INVALID.alignToNearestFrame(fps24).equals(TickTime.TIME_MIN), 'clamped to TIME_MIN');
check(TickTime.TIME_INVALID.alignToFrame(fps24).equals(TickTime.TIME_INVALID), 'already on a frame');

// Arithmetic.
check(TickTime.TIME_ONE_SECOND.add(TickTime.TIME_ONE_MINUTE).ticksNumber === 61 * SECOND, 'add');
check(TickTime.TIME_ZERO.subtract(TickTime.TIME_ONE_SECOND).ticksNumber === -SECOND, 'subtract');
check(TickTime.TIME_ONE_SECOND.add(null).equals(TickTime.TIME_ONE_SECOND), 'null adds nothing');
check(TickTime.createWithTicks('9223372036854775807').add(TickTime.createWithTicksNumber(1)).ticks ===
      '-9223372036854775808', 'the sum wraps');
check(TickTime.createWithTicksNumber(3).multiply(0.5).ticksNumber === 1, 'multiply truncates');
check(TickTime.createWithTicksNumber(-3).multiply(0.5).ticksNumber === -1, 'toward zero');
check(TickTime.TIME_MAX.multiply(1e300).ticks === '9223372036854775807', 'the product saturates');
check(TickTime.TIME_ONE_SECOND.multiply(NaN).equals(TickTime.TIME_INVALID), 'a NaN product is invalid');
check(TickTime.createWithTicksNumber(5).divide(2).ticksNumber === 2, 'divide');
check(TickTime.createWithTicksNumber(-5).divide(2).ticksNumber === -2, 'divide toward zero');
check(TickTime.createWithTicksNumber(5).divide(0).equals(TickTime.TIME_INVALID), 'by 0');
check(TickTime.createWithTicksNumber(5).divide(-0).equals(TickTime.TIME_INVALID), 'by -0');

// Timecode, drop frame at 29.97 fps.
var ntsc = new moxmediatypes.FrameRate();
ntsc.ticksPerFrame = 8475667200;
var dropFrame = new moxmediatypes.TimeDisplay();
dropFrame.type = 102;
var frame1800 = TickTime.createWithFrameAndFrameRate(1800, ntsc);
check(TickTime.timeToTimecode(frame1800, ntsc, dropFrame) === '00;01;00;02', 'frame 1800 is 00;01;00;02');
check(TickTime.timecodeToTime('00;01;00;02', ntsc, dropFrame).equals(frame1800), 'and back');
check(TickTime.timecodeToTime('garbage', ntsc, dropFrame).equals(TickTime.TIME_INVALID), 'unreadable timecode');

// Equality, hash-free: values, not identities.
check(!zero.equals(null) && !zero.equals() && !zero.equals(fps24), 'other values are never equal');

// Refused arguments.
raises(function () { zero.add(fps24); }, 'ParameterError', 'a frame rate as a tick time');
raises(function () { zero.toFrame(zero); }, 'ParameterError', 'a tick time as a frame rate');
raises(function () { TickTime.timeToTimecode(zero, ntsc, ntsc); }, 'ParameterError', 'a frame rate as a display');
raises(function () { TickTime.createWithTicksNumber(0.5); }, 'ParameterError', 'a fractional count');
raises(function () { TickTime.createWithTicks(5); }, 'ParameterError', 'a number as text');
raises(function () { zero.multiply('2'); }, 'ParameterError', 'text as a factor');
raises(function () { zero.ticks = '5'; }, 'TypeError', 'ticks is read-only');
print('TickTime: all checks passed');
