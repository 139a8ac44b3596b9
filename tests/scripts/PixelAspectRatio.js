// moxmediatypes.PixelAspectRatio from a script: creation, the two terms and the zero
// denominator that is never stored.
var PAR = moxmediatypes.PixelAspectRatio;
function holds(par, numerator, denominator, what) {
    check(par.numerator === numerator && par.denominator === denominator,
          what + ': ' + par.numerator + ':' + par.denominator);
}

var ntsc = PAR.createPixelAspectRatio(10, 11);
check(ntsc instanceof PAR, 'createPixelAspectRatio gives a PixelAspectRatio');
holds(ntsc, 10, 11, '10:11');
holds(PAR.createPixelAspectRatio(768, 702), 768, 702, 'not reduced');
holds(PAR.createPixelAspectRatio(0, 0), 0, 0, '0:0 stays');
holds(PAR.createPixelAspectRatio(4, 0), 1, 1, 'n:0 is square');

ntsc.numerator = 0;
holds(ntsc, 0, 11, 'a numerator of 0');
ntsc.numerator = 6;
ntsc.denominator = 4;
holds(ntsc, 6, 4, 'stored as written');
ntsc.denominator = 0; // answers true, stores nothing
holds(ntsc, 6, 4, 'a zero denominator changes nothing');
try {
    ntsc.numerator = -1;
    throw new Error('a negative numerator was taken');
} catch (e) {
    check(e.name === 'ParameterError', 'a negative numerator raised ' + e);
}
try {
    new PAR();
    throw new Error('PixelAspectRatio has a constructor');
} catch (e) {
    check(e instanceof TypeError, 'new raised ' + e);
}
print('PixelAspectRatio: all checks passed');
