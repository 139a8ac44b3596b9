// moxmediatypes.FrameRate from a script: construction, the two properties, createWithValue
// and equals.
var FrameRate = moxmediatypes.FrameRate;

var none = new FrameRate();
check(none.ticksPerFrame === 9223372036854775807, 'a new rate has no rate');
check(none.value === 0, 'no rate is 0 frames per second');
none.ticksPerFrame = none.ticksPerFrame;
check(none.equals(new FrameRate()), 'the largest count survives a round trip');

var rates = [[24, 10584000000], [25, 10160640000], [30, 8467200000], [60, 4233600000], [1000, 254016000],
             [0.5, 508032000000], [-25, -10160640000], [0, 9223372036854775807], [-0, 9223372036854775807]];
rates.forEach(function (entry) {
    var rate = FrameRate.createWithValue(entry[0]);
    check(rate instanceof FrameRate, 'createWithValue gives a FrameRate');
    check(rate.ticksPerFrame === entry[1], entry[0] + ' fps is ' + entry[1] + ' ticks, not ' + rate.ticksPerFrame);
});
check(FrameRate.createWithValue(24).value === 24, '24 fps reads 24');
check(FrameRate.createWithValue(-25).value === -25, '-25 fps reads -25');

// No snapping to the NTSC rates.
var ntsc = FrameRate.createWithValue(29.97);
check(ntsc.ticksPerFrame === Math.floor(254016000000 / 29.97), '29.97 gives the truncated quotient');
check(ntsc.ticksPerFrame !== 8475667200 && Math.abs(ntsc.value - 29.97) < 1e-6, '29.97 is not 30000/1001');
check(FrameRate.createWithValue(23.976).ticksPerFrame !== 10594584000, '23.976 is not snapped');

// Quotients beyond the 64-bit range give the smallest count.
check(FrameRate.createWithValue(1e-9).ticksPerFrame === -9223372036854775808, '1e-9 fps');
check(FrameRate.createWithValue(NaN).ticksPerFrame === -9223372036854775808, 'NaN fps');
check(FrameRate.createWithValue(Infinity).ticksPerFrame === 0, 'infinite fps');

var rate = new FrameRate();
rate.ticksPerFrame = 0;
check(rate.value === Infinity, '0 ticks is infinitely fast');
rate.ticksPerFrame = 8475667200;
check(rate.value === 30000 / 1001, '8475667200 ticks is 30000/1001 fps');
rate.ticksPerFrame = -10584000000;
check(rate.value === -24, 'a negative count is a negative rate');

check(FrameRate.createWithValue(25).equals(FrameRate.createWithValue(25)), 'equal counts are equal');
check(!FrameRate.createWithValue(25).equals(FrameRate.createWithValue(24)), 'other counts are not');
check(!rate.equals(null) && !rate.equals(undefined) && !rate.equals(), 'null is never equal');

raises(function () { rate.ticksPerFrame = 1.5; }, 'ParameterError', 'a fractional count');
raises(function () { rate.ticksPerFrame = '25'; }, 'ParameterError', 'text as a count');
raises(function () { rate.ticksPerFrame = 1e20; }, 'ParameterError', 'a count beyond 64 bits');
raises(function () { FrameRate.createWithValue('25'); }, 'ParameterError', 'text as frames per second');
raises(function () { rate.equals(25); }, 'ParameterError', 'a number as a frame rate');
try {
    rate.value = 25;
    throw new Error('value is writable');
} catch (e) {
    check(e instanceof TypeError, 'value is read-only');
}
print('FrameRate: all checks passed');
