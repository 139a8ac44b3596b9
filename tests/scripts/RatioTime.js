// moxmediatypes.RatioTime from a script: creation in lowest terms, the two setters, and the
// ratios that cannot be held.
var RatioTime = moxmediatypes.RatioTime;
function holds(ratio, value, scale, what) {
    check(ratio.value === value && ratio.scale === scale,
          what + ': ' + ratio.value + '/' + ratio.scale + ' is not ' + value + '/' + scale);
}

holds(RatioTime.createRatioTime(1001, 30000), 1001, 30000, '1001/30000');
holds(RatioTime.createRatioTime(2, 4), 1, 2, '2/4');
holds(RatioTime.createRatioTime(0, 5), 0, 1, '0/5');
holds(RatioTime.createRatioTime(3, -6), -1, 2, '3/-6');
holds(RatioTime.createRatioTime(-4, -6), 2, 3, '-4/-6');
holds(RatioTime.createRatioTime(2, -9223372036854775808), -1, 4611686018427387904, '2 over the smallest value');
check(RatioTime.createRatioTime(1, 2) instanceof RatioTime, 'createRatioTime gives a RatioTime');

check(raises(function () { RatioTime.createRatioTime(5, 0); }, 'RangeError', 'a scale of 0').message ===
      'RatioTime.createRatioTime: bad rational: zero denominator', 'the zero-scale text');
check(raises(function () { RatioTime.createRatioTime(1, -9223372036854775808); }, 'RangeError', '1 over -2^63')
      .message === 'RatioTime.createRatioTime: bad rational: non-zero singular denominator', 'the singular-scale text');
[[-9223372036854775808, -1], [-1, -9223372036854775808], [-9223372036854775808, -9223372036854775808],
 [-9223372036854775808, -3]].forEach(function (pair) {
    raises(function () { RatioTime.createRatioTime(pair[0], pair[1]); }, 'RangeError', pair[0] + '/' + pair[1]);
});

var half = RatioTime.createRatioTime(1, 2);
half.value = 2;
holds(half, 1, 1, 'the value is reduced again');
var fine = RatioTime.createRatioTime(1, 30000);
fine.value = 0;
holds(fine, 0, 1, 'a value of 0');
fine.value = 1001;
holds(fine, 1001, 1, 'the old scale is not restored');

var third = RatioTime.createRatioTime(1, 3);
third.scale = -6;
holds(third, -1, 6, 'a negative scale moves the sign');
raises(function () { third.scale = 0; }, 'TypeError', 'a scale of 0');
holds(third, -1, 6, 'a refused scale leaves the ratio');
raises(function () { third.scale = -9223372036854775808; }, 'TypeError', '-1 over -2^63');
holds(third, -1, 6, 'a ratio that cannot be reduced leaves the ratio');
raises(function () { third.value = 0.5; }, 'ParameterError', 'a fractional value');
raises(function () { new RatioTime(); }, 'TypeError', 'RatioTime has no constructor');
print('RatioTime: all checks passed');
