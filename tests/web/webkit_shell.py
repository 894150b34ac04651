#!/usr/bin/env python3
"""A WebKitGTK browser for WebKitWebDriver to drive (its --target): one window with a location bar above the
page, as a browser has, which the keyboard can leave the page for. The page tells on standard output, a line
each, what it threw and did not catch, every promise rejection left unhandled, and what it logged as an
error: WebKit writes no console message of a page under automation on standard output, and MiniBrowser,
the driver's own browser, lets the test add nothing to its pages. Run with
WEBKIT_INSPECTOR_SERVER=127.0.0.1:PORT, where the driver finds it."""
import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import Gtk, WebKit2  # noqa: E402

# Set before the page's own scripts run, in every frame it loads.
TELL = """(() => {
    const tell = text => webkit.messageHandlers.pageError.postMessage(String(text));
    addEventListener("error", e => tell(`uncaught: ${e.message} (${e.filename}:${e.lineno})`));
    addEventListener("unhandledrejection", e => tell(`unhandled rejection: ${e.reason}` +
        (e.reason && e.reason.stack ? ` at ${e.reason.stack.split("\\n")[0]}` : "")));
    const error = console.error;
    console.error = (...args) => { tell(`console.error: ${args.join(" ")}`); error.apply(console, args); };
})();"""


def main():
    context = WebKit2.WebContext.new_ephemeral()
    context.set_automation_allowed(True)
    content = WebKit2.UserContentManager()
    content.add_script(WebKit2.UserScript.new(TELL, WebKit2.UserContentInjectedFrames.ALL_FRAMES,
                                              WebKit2.UserScriptInjectionTime.START, None, None))
    content.register_script_message_handler("pageError")
    content.connect("script-message-received::pageError",
                    lambda _, message: print(message.get_js_value().to_string(), flush=True))
    view = WebKit2.WebView(web_context=context, user_content_manager=content, is_controlled_by_automation=True,
                           settings=WebKit2.Settings(enable_webgl=True))

    def started(_, session):
        info = WebKit2.ApplicationInfo()
        info.set_name("Velmora's WebKitGTK")
        info.set_version(WebKit2.get_major_version(), WebKit2.get_minor_version(), WebKit2.get_micro_version())
        session.set_application_info(info)
        session.connect("create-web-view", lambda _: view)

    context.connect("automation-started", started)
    location = Gtk.Entry()
    view.connect("notify::uri", lambda *_: location.set_text(view.get_uri() or ""))
    window = Gtk.Window(title="WebKitGTK")
    column = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
    column.pack_start(location, False, False, 0)
    column.pack_start(view, True, True, 0)
    window.add(column)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    view.grab_focus()  # as a browser gives the keyboard to the page it opens
    Gtk.main()


if __name__ == "__main__":
    main()
