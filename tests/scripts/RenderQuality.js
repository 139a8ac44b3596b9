// moxmediatypes.RenderQuality: five constants and nothing else.
var Quality = moxmediatypes.RenderQuality;
['DRAFT', 'LOW', 'MEDIUM', 'HIGH', 'MAX'].forEach(function (name, index) {
    check(Quality[name] === index + 1, name + ' is ' + (index + 1));
});
try {
    new Quality();
    throw new Error('RenderQuality has no constructor');
} catch (e) {
    check(e instanceof TypeError, 'new raises a TypeError, not ' + e);
}
try {
    Quality.DRAFT = 7;
    throw new Error('a constant took a value');
} catch (e) {
    check(e instanceof TypeError && Quality.DRAFT === 1, 'constants are read-only');
}
print('RenderQuality: all checks passed');
