"""The environment of a host-side test that runs Wine programs itself, outside CTest's slots:
the tests' prefix with a suffix of the test's own (so that it takes no slot and shares no
Wine server with one), the tests' Japanese user, and no slot's display or prefix."""
import os


def wine_test_environment(suffix, display=None):
    """os.environ for such a test: DISPLAY is `display`, or unset without one."""
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    if display:
        env["DISPLAY"] = display
    env["ZSUITE_WINEPREFIX"] = os.environ.get(
        "ZSUITE_WINEPREFIX", os.path.expanduser("~/.cache/zsuite/wineprefix-test")) + suffix
    env.setdefault("ZSUITE_WINE_USER", "山田")
    for name in ("ZSUITE_XVFB", "ZSUITE_RUN_INNER", "CTEST_RESOURCE_GROUP_COUNT", "CTEST_RESOURCE_GROUP_0",
                 "CTEST_RESOURCE_GROUP_0_WINE", "ZSUITE_SLOT_DISPLAYS"):
        env.pop(name, None)
    return env
